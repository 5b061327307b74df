/*
 * Classifies the text of a column default as a current-time call, a number, an integer or a
 * date-time literal, and turns an Oracle DATA_DEFAULT into a value another kind can take. Each
 * test trims its input and walks it with SkipDigits, which moves the index forward as it counts.
 * PortableOracleDefault first strips enclosing parentheses with Unwrap, then tries a quoted
 * literal, a number and a current-time word, in that order.
 */
#include "db/UDefaultValue.h"

#include "util/UStrUtils.h"

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Digits from i on; returns how many.
std::size_t SkipDigits(const std::string& s, std::size_t& i)
{
    const std::size_t from = i;
    while (i < s.size() && IsDigit(s[i]))
        ++i;
    return i - from;
}

// Removes parentheses that wrap the whole text, as Oracle keeps "(0)".
std::string Unwrap(std::string s)
{
    s = Trim(s);
    // Example: "((0))" loses one layer per pass and gives "0"; "(1)+(2)" stays whole, because its
    // first "(" closes at index 2, not at the end.
    while (s.size() >= 2 && s.front() == '(' && s.back() == ')') {
        // Only when the first "(" closes at the very end.
        int depth = 0;
        std::size_t close = 0;
        for (std::size_t i = 0; i < s.size(); ++i) {
            if (s[i] == '(')
                ++depth;
            if (s[i] == ')' && --depth == 0) {
                close = i;
                break;
            }
        }
        // An unbalanced text such as "((0)" never returns to depth 0, leaves close at 0 and so
        // also stops the loop.
        if (close != s.size() - 1)
            break;
        s = Trim(s.substr(1, s.size() - 2));
    }
    return s;
}

// A single-quoted literal with only doubled quotes inside: its text.
std::optional<std::string> QuotedLiteralText(const std::string& s)
{
    if (s.size() < 2 || s.front() != '\'' || s.back() != '\'')
        return std::nullopt;
    std::string text;
    // Example: "'it''s'" gives "it's"; in "'a'||'b'" the quote at index 2 is not doubled, so the
    // text counts as an expression.
    for (std::size_t i = 1; i + 1 < s.size(); ++i) {
        if (s[i] == '\'') {
            if (i + 2 >= s.size() || s[i + 1] != '\'')
                return std::nullopt; // a quote that ends the literal early: an expression
            ++i;
        }
        text += s[i];
    }
    return text;
}

} // namespace

bool IsCurrentTimeDefault(const std::string& value)
{
    std::string v = LowerCase(Trim(value));
    // An empty or numeric argument list: now(), current_timestamp(6).
    if (const std::size_t open = v.find('('); open != std::string::npos) {
        if (v.back() != ')')
            return false;
        // Example: "CURRENT_TIMESTAMP(6)" passes this digit check and is cut to
        // "current_timestamp"; "to_char(sysdate)" fails on its letters.
        for (std::size_t i = open + 1; i + 1 < v.size(); ++i)
            if (!IsDigit(v[i]) && v[i] != ' ')
                return false;
        v = TrimRight(v.substr(0, open));
    }
    for (const char* word : {"sysdate", "systimestamp", "current_date", "current_timestamp", "localtimestamp", "now",
                             "getdate", "current_time", "localtime", "clock_timestamp", "transaction_timestamp",
                             "statement_timestamp", "oracle.sysdate"})
        if (v == word)
            return true;
    return false;
}

bool IsNumberLiteral(const std::string& value)
{
    const std::string s = Trim(value);
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    // Digits before and after the point count together: ".5" and "5." pass, "." alone does not;
    // "-1.5e3" passes, while "1e" fails on its empty exponent.
    std::size_t digits = SkipDigits(s, i);
    if (i < s.size() && s[i] == '.') {
        ++i;
        digits += SkipDigits(s, i);
    }
    if (digits == 0)
        return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        if (SkipDigits(s, i) == 0)
            return false;
    }
    return i == s.size();
}

bool IsIntegerLiteral(const std::string& value)
{
    const std::string s = Trim(value);
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    // "-42" passes; "", "+" and "4.0" fail.
    return SkipDigits(s, i) > 0 && i == s.size();
}

bool IsDateTimeLiteral(const std::string& value)
{
    const std::string s = Trim(value);
    std::size_t i = 0;
    // The year needs exactly four digits and month and day exactly two each; every i >= s.size()
    // test comes before the s[i++] that reads.
    if (SkipDigits(s, i) != 4 || i >= s.size() || s[i++] != '-' || SkipDigits(s, i) != 2 || i >= s.size() ||
        s[i++] != '-' || SkipDigits(s, i) != 2)
        return false;
    if (i == s.size())
        return true;
    if (s[i] != ' ' && s[i] != 'T')
        return false;
    ++i;
    if (SkipDigits(s, i) != 2 || i >= s.size() || s[i++] != ':' || SkipDigits(s, i) != 2)
        return false;
    // Seconds are optional, and a fraction is only read after seconds.
    if (i < s.size() && s[i] == ':') {
        ++i;
        if (SkipDigits(s, i) != 2)
            return false;
        if (i < s.size() && s[i] == '.') {
            ++i;
            if (SkipDigits(s, i) == 0)
                return false;
        }
    }
    // An offset: Z, or +hh[:mm] / -hh[:mm], possibly after a blank.
    if (i < s.size() && s[i] == ' ')
        ++i;
    if (i == s.size())
        return true;
    if (s[i] == 'Z' || s[i] == 'z')
        return i + 1 == s.size();
    if (s[i] != '+' && s[i] != '-')
        return false;
    ++i;
    if (SkipDigits(s, i) != 2)
        return false;
    if (i < s.size() && s[i] == ':') {
        ++i;
        if (SkipDigits(s, i) != 2)
            return false;
    }
    return i == s.size();
}

std::optional<std::string> PortableOracleDefault(const std::string& dataDefault)
{
    std::string s = Unwrap(dataDefault);
    // An empty string means no default, unlike nullopt, which means an expression that cannot be
    // carried over.
    if (s.empty() || SameText(s, "null"))
        return std::string();
    // A national literal N'...' is a literal too.
    if (s.size() >= 3 && (s[0] == 'N' || s[0] == 'n') && s[1] == '\'')
        s = s.substr(1);
    // A leading N has been dropped just above, so N'x' reads as 'x' and gives "x".
    if (auto text = QuotedLiteralText(s))
        return text;
    if (IsNumberLiteral(s))
        return s;
    // Example: "CURRENT_TIMESTAMP(3)" gives "current_timestamp" and "SYSDATE" gives "sysdate"; a
    // text such as "seq.nextval" matches none of the three tests and gives nullopt.
    if (IsCurrentTimeDefault(s)) {
        std::string word = LowerCase(s);
        return TrimRight(word.substr(0, word.find('(')));
    }
    return std::nullopt;
}
