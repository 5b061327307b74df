/*
 * Holds the byte-level text rules shared by stored files and settings: trimming of bytes up to
 * 0x20, ASCII-only case folding and comparison, integer and boolean parsing, replacement, POSIX
 * shell quoting and UTF-8-aware truncation. The case-insensitive searches reduce to SameText on
 * equal-length slices, and the boolean parsers fall back to TryStrToInt for numbers. None of them
 * reads the locale.
 */
#include "util/UStrUtils.h"

#include "util/UExceptions.h"

#include <charconv>

namespace {

bool IsBlank(char c)
{
    // The cast keeps bytes from 0x80 upward, such as UTF-8 bytes, from counting as blanks when
    // char is signed.
    return static_cast<unsigned char>(c) <= 0x20;
}

char Lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}
char Upper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

} // namespace

std::string Trim(std::string_view s)
{
    return std::string(TrimView(s));
}

std::string_view TrimView(std::string_view s)
{
    std::size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b]))
        ++b;
    while (e > b && IsBlank(s[e - 1]))
        --e;
    // An all-blank input ends with b equal to e and gives an empty view.
    return s.substr(b, e - b);
}

std::string TrimLeft(std::string_view s)
{
    std::size_t b = 0;
    while (b < s.size() && IsBlank(s[b]))
        ++b;
    return std::string(s.substr(b));
}

std::string TrimRight(std::string_view s)
{
    std::size_t e = s.size();
    while (e > 0 && IsBlank(s[e - 1]))
        --e;
    return std::string(s.substr(0, e));
}

bool IsDigits(std::string_view s)
{
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    // The check for empty text comes last so that the empty text is not taken as all digits.
    return !s.empty();
}

std::string LowerCase(std::string_view s)
{
    std::string r(s);
    for (char& c : r)
        c = Lower(c);
    return r;
}

std::string UpperCase(std::string_view s)
{
    std::string r(s);
    for (char& c : r)
        c = Upper(c);
    return r;
}

bool SameText(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    return true;
}

bool StartsText(std::string_view prefix, std::string_view s)
{
    return s.size() >= prefix.size() && SameText(prefix, s.substr(0, prefix.size()));
}

bool EndsText(std::string_view suffix, std::string_view s)
{
    return s.size() >= suffix.size() && SameText(suffix, s.substr(s.size() - suffix.size()));
}

std::size_t PosText(std::string_view needle, std::string_view s)
{
    if (needle.size() > s.size())
        return std::string_view::npos;
    // An empty needle matches at position 0.
    for (std::size_t i = 0; i + needle.size() <= s.size(); ++i)
        if (SameText(needle, s.substr(i, needle.size())))
            return i;
    return std::string_view::npos;
}

std::string ReplaceAll(std::string s, std::string_view from, std::string_view to)
{
    if (from.empty())
        return s;
    // Moving past the inserted text keeps it from being searched again: replacing "a" by "aa" in
    // "a" gives "aa" and ends.
    for (std::size_t pos = 0; (pos = s.find(from, pos)) != std::string::npos; pos += to.size())
        s.replace(pos, from.size(), to);
    return s;
}

std::string OneLine(std::string s)
{
    // CR LF is replaced first so that it becomes one blank rather than two.
    return ReplaceAll(ReplaceAll(ReplaceAll(std::move(s), "\r\n", " "), "\n", " "), "\r", " ");
}

std::optional<std::int64_t> TryStrToInt(std::string_view s)
{
    std::string t = Trim(s);
    std::string_view v = t;
    // from_chars accepts a leading minus but not a plus, so the plus is removed here.
    if (!v.empty() && v[0] == '+')
        v.remove_prefix(1);
    if (v.empty())
        return std::nullopt;
    std::int64_t n = 0;
    auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    // Trailing non-digits, or a value outside 64 bits, give nullopt instead of a partial or
    // clamped number.
    if (ec != std::errc() || ptr != v.data() + v.size())
        return std::nullopt;
    return n;
}

std::int64_t StrToIntDef(std::string_view s, std::int64_t def)
{
    return TryStrToInt(s).value_or(def);
}

std::optional<bool> TryStrToBool(std::string_view s)
{
    // The words are compared untrimmed, while a number goes through TryStrToInt's trim: " 1 " is
    // true but " True " is neither.
    if (SameText(s, "True"))
        return true;
    if (SameText(s, "False"))
        return false;
    if (auto n = TryStrToInt(s))
        return *n != 0;
    return std::nullopt;
}

std::string ShellQuote(std::string_view text)
{
    std::string quoted = "'";
    for (char c : text) {
        // Example: it's becomes 'it'\''s': the quote ends, an escaped quote follows, and a new
        // quote begins.
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

std::optional<std::string> ShellUnquote(std::string_view word)
{
    std::string text;
    std::size_t i = 0;
    while (i < word.size()) {
        // Each piece is either \' or a complete single-quoted run; anything else, such as an
        // unclosed quote, rejects the word.
        if (word.substr(i, 2) == "\\'") {
            text += '\'';
            i += 2;
            continue;
        }
        if (word[i] != '\'')
            return std::nullopt;
        const std::size_t close = word.find('\'', i + 1);
        if (close == std::string_view::npos)
            return std::nullopt;
        text.append(word.substr(i + 1, close - i - 1));
        i = close + 1;
    }
    // An empty word is rejected, while '' gives the empty text.
    if (word.empty())
        return std::nullopt;
    return text;
}

bool StrToBool(std::string_view s)
{
    if (auto b = TryStrToBool(s))
        return *b;
    throw EConvertError("'" + std::string(s) + "' is not a valid boolean value");
}

bool StrToBoolDef(std::string_view s, bool def)
{
    return TryStrToBool(s).value_or(def);
}

std::string BoolToStr(bool b, bool useBoolStrs)
{
    if (useBoolStrs)
        return b ? "True" : "False";
    return b ? "-1" : "0";
}

std::string LeftChars(std::string_view s, std::size_t count)
{
    std::size_t chars = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Only lead bytes are counted; the text is cut just before the first lead byte past the
        // limit, so the last kept character keeps its continuation bytes: "aéb" with count 2 gives
        // "aé", three bytes.
        if ((static_cast<unsigned char>(s[i]) & 0xC0) == 0x80)
            continue; // continuation byte
        if (chars == count)
            return std::string(s.substr(0, i));
        ++chars;
    }
    return std::string(s);
}

void AppendPadded(std::string& out, long long n, int width)
{
    char buf[24];
    char* p = buf;
    if (n < 0) {
        *p++ = '-';
        n = -n;
    }
    auto [end, ec] = std::to_chars(p, buf + sizeof buf, n);
    (void)ec;
    int digits = static_cast<int>(end - p);
    // The sign goes before the zero padding and does not count toward width: -5 with width 3 gives
    // "-005".
    if (p != buf)
        out += '-';
    if (digits < width)
        out.append(static_cast<std::size_t>(width - digits), '0');
    out.append(p, end);
}
