/*
 * Small text checks and transforms for the value parsers: quote removal, validation of the fixed
 * "yyyy-mm-dd" and "yyyy-mm-dd hh:nn:ss" layouts, and recognition of number literals. Each
 * function works by a direct scan of characters at fixed or running positions.
 */
#include "values/UValueText.h"

#include "util/UStrUtils.h"

#include <charconv>

std::string DequoteText(std::string_view s, char quote)
{
    if (s.size() < 2 || s.front() != quote || s.back() != quote)
        return std::string(s);
    // With quote ' the text 'it''s' has inner text it''s; the first quote of each doubled pair is
    // copied and the second skipped, giving it's, while a lone inner quote is kept.
    std::string_view inner = s.substr(1, s.size() - 2);
    std::string r;
    r.reserve(inner.size());
    for (std::size_t i = 0; i < inner.size(); ++i) {
        r += inner[i];
        if (inner[i] == quote && i + 1 < inner.size() && inner[i + 1] == quote)
            ++i;
    }
    return r;
}

namespace {

int TwoDigits(std::string_view s, std::size_t at)
{
    // Callers check both characters with IsDigits first, so no range check happens here.
    return (s[at] - '0') * 10 + (s[at + 1] - '0');
}

} // namespace

bool IsPlainDate(std::string_view s)
{
    // Year 0000 is refused; the day is only held to 1 to 31 whatever the month, so "2023-02-31"
    // passes.
    if (s.size() != 10 || s[4] != '-' || s[7] != '-' || !IsDigits(s.substr(0, 4)) || s.substr(0, 4) == "0000" ||
        !IsDigits(s.substr(5, 2)) || !IsDigits(s.substr(8, 2)))
        return false;
    const int month = TwoDigits(s, 5), day = TwoDigits(s, 8);
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

bool IsPlainDateTime(std::string_view s)
{
    if (s.size() != 19 || !IsPlainDate(s.substr(0, 10)) || s[10] != ' ' || s[13] != ':' || s[16] != ':')
        return false;
    // The positions of hh, nn and ss after the ten-character date and its space.
    for (std::size_t at : {11, 14, 17})
        if (!IsDigits(s.substr(at, 2)))
            return false;
    return PlainHour(s) <= 24 && TwoDigits(s, 14) <= 59 && PlainSecond(s) <= 60;
}

int PlainHour(std::string_view s)
{
    return TwoDigits(s, 11);
}

int PlainSecond(std::string_view s)
{
    return TwoDigits(s, 17);
}

bool IsNumberLiteral(std::string_view s, bool allowDollarHex)
{
    std::size_t i = 0;
    const std::size_t n = s.size();
    // Advances i over a run of matching characters and returns the run's length, so callers can
    // tell whether any digit was consumed.
    auto digits = [&](auto isDigit) {
        const std::size_t from = i;
        while (i < n && isDigit(s[i]))
            ++i;
        return i - from;
    };
    auto isDec = [](char c) { return c >= '0' && c <= '9'; };
    if (i < n && (s[i] == '+' || s[i] == '-'))
        ++i;
    // After an optional sign, "$" makes the rest hexadecimal: "-$1F" passes, while "$" alone or
    // "$1G" does not.
    if (allowDollarHex && i < n && s[i] == '$') {
        ++i;
        auto isHex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); };
        return digits(isHex) > 0 && i == n;
    }
    std::size_t mantissa = digits(isDec);
    if (i < n && s[i] == '.') {
        ++i;
        mantissa += digits(isDec);
    }
    // A digit is needed on at least one side of the point, so "." and "-" fail while "5." and ".5"
    // pass.
    if (mantissa == 0)
        return false;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-'))
            ++i;
        // An exponent needs digits after its optional sign, so "1e" and "1e+" fail.
        if (digits(isDec) == 0)
            return false;
    }
    return i == n;
}
