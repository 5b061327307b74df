/*
 * Stores texts in a vector and serializes them two ways: comma text, where blanks, commas and
 * quotes force double quoting, and line text joined by CR LF. Name lookups scan from the start and
 * compare the part before the first '=' with SameText, so the first matching entry wins and later
 * duplicates are never read. SetCommaText and SetText clear the list before parsing, so they
 * replace the list rather than add to it.
 */
#include "util/UStringList.h"

#include "util/UStrUtils.h"

namespace {

constexpr char Quote = '"';
constexpr char Delimiter = ',';

bool IsBlank(char c)
{
    return static_cast<unsigned char>(c) <= 0x20;
}

// Blanks force quotes because SetCommaText treats an unquoted blank as a separator, so "a b"
// written plainly would read back as two entries.
bool NeedsQuotes(std::string_view s)
{
    for (char c : s)
        if (IsBlank(c) || c == Quote || c == Delimiter)
            return true;
    return false;
}

std::string QuotedStr(std::string_view s)
{
    std::string r(1, Quote);
    for (char c : s) {
        r += c;
        if (c == Quote)
            r += Quote;
    }
    r += Quote;
    return r;
}

} // namespace

void TStringList::Insert(int i, std::string s)
{
    // i must lie from 0 to Count(); i equal to Count() appends.
    FItems.insert(FItems.begin() + i, std::move(s));
}

void TStringList::Delete(int i)
{
    FItems.erase(FItems.begin() + i);
}

int TStringList::IndexOf(std::string_view s) const
{
    for (std::size_t i = 0; i < FItems.size(); ++i)
        if (SameText(FItems[i], s))
            return static_cast<int>(i);
    return -1;
}

int TStringList::IndexOfName(std::string_view name) const
{
    for (std::size_t i = 0; i < FItems.size(); ++i) {
        const std::string& item = FItems[i];
        // Only the first '=' splits, so a name never holds '=' while a value may: "a=b=c" has name
        // "a" and value "b=c".
        std::size_t eq = item.find('=');
        if (eq != std::string::npos && SameText(std::string_view(item).substr(0, eq), name))
            return static_cast<int>(i);
    }
    return -1;
}

std::string TStringList::Names(int i) const
{
    const std::string& item = (*this)[i];
    std::size_t eq = item.find('=');
    return eq == std::string::npos ? std::string() : item.substr(0, eq);
}

std::string TStringList::ValueFromIndex(int i) const
{
    const std::string& item = (*this)[i];
    std::size_t eq = item.find('=');
    return eq == std::string::npos ? std::string() : item.substr(eq + 1);
}

std::string TStringList::Values(std::string_view name) const
{
    int i = IndexOfName(name);
    return i < 0 ? std::string() : ValueFromIndex(i);
}

void TStringList::SetValue(std::string_view name, std::string_view value)
{
    std::string entry = std::string(name) + "=" + std::string(value);
    int i = IndexOfName(name);
    if (i < 0)
        FItems.push_back(std::move(entry));
    else
        FItems[static_cast<std::size_t>(i)] = std::move(entry);
}

std::string TStringList::CommaText() const
{
    // A single empty entry must not read back as an empty list.
    if (FItems.size() == 1 && FItems[0].empty())
        return std::string(2, Quote);
    std::string r;
    for (std::size_t i = 0; i < FItems.size(); ++i) {
        if (i)
            r += Delimiter;
        // An empty entry among others is written as nothing between commas, which SetCommaText
        // reads back: ["a", ""] gives "a,".
        r += NeedsQuotes(FItems[i]) ? QuotedStr(FItems[i]) : FItems[i];
    }
    return r;
}

void TStringList::SetCommaText(std::string_view text)
{
    FItems.clear();
    std::size_t p = 0, n = text.size();
    auto skipBlanks = [&] {
        while (p < n && IsBlank(text[p]))
            ++p;
    };
    skipBlanks();
    while (p < n) {
        std::string item;
        if (text[p] == Quote) {
            ++p;
            while (p < n) {
                // A doubled quote is one literal quote and a single one closes the entry; text
                // with no closing quote runs to the end as one entry.
                if (text[p] == Quote) {
                    if (p + 1 < n && text[p + 1] == Quote) {
                        item += Quote;
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                item += text[p++];
            }
        } else {
            std::size_t b = p;
            // An unquoted entry ends at a blank or a comma, so a leading comma gives an empty
            // first entry: ",a" reads as "" and "a".
            while (p < n && !IsBlank(text[p]) && text[p] != Delimiter)
                ++p;
            item.assign(text.substr(b, p - b));
        }
        FItems.push_back(std::move(item));
        skipBlanks();
        // Blanks around the comma are skipped, and blanks without a comma also separate, so "a b"
        // and "a, b" both give "a" and "b".
        if (p < n && text[p] == Delimiter) {
            ++p;
            // A trailing comma stands for one more, empty, entry.
            if (p == n)
                FItems.emplace_back();
            skipBlanks();
        }
    }
}

std::string TStringList::Text() const
{
    std::string r;
    for (const auto& s : FItems) {
        r += s;
        // Every entry is followed by CR LF, so SetText reads the result back with no extra empty
        // entry, as long as no entry holds a line break.
        r += "\r\n";
    }
    return r;
}

void TStringList::SetText(std::string_view text)
{
    FItems.clear();
    std::size_t p = 0, n = text.size();
    while (p < n) {
        std::size_t e = p;
        while (e < n && text[e] != '\r' && text[e] != '\n')
            ++e;
        FItems.emplace_back(text.substr(p, e - p));
        // CR LF counts as one break, while "\n\n" gives an empty entry between the two; a final
        // break adds no entry.
        if (e < n && text[e] == '\r' && e + 1 < n && text[e + 1] == '\n')
            ++e;
        p = e + 1;
    }
}
