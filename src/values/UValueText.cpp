#include "values/UValueText.h"

#include <charconv>

std::string DequoteText(std::string_view s, char quote)
{
    if (s.size() < 2 || s.front() != quote || s.back() != quote)
        return std::string(s);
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
    if (p != buf)
        out += '-';
    if (digits < width)
        out.append(static_cast<std::size_t>(width - digits), '0');
    out.append(p, end);
}

bool IsNumberLiteral(std::string_view s, bool allowDollarHex)
{
    std::size_t i = 0;
    const std::size_t n = s.size();
    auto digits = [&](auto isDigit) {
        const std::size_t from = i;
        while (i < n && isDigit(s[i]))
            ++i;
        return i - from;
    };
    auto isDec = [](char c) { return c >= '0' && c <= '9'; };
    if (i < n && (s[i] == '+' || s[i] == '-'))
        ++i;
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
    if (mantissa == 0)
        return false;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-'))
            ++i;
        if (digits(isDec) == 0)
            return false;
    }
    return i == n;
}
