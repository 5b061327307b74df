#include "values/UValueText.h"

#include <charconv>

std::string DequoteText(std::string_view s, char quote)
{
    if (s.size() < 2 || s.front() != quote || s.back() != quote) return std::string(s);
    std::string_view inner = s.substr(1, s.size() - 2);
    std::string r;
    r.reserve(inner.size());
    for (std::size_t i = 0; i < inner.size(); ++i) {
        r += inner[i];
        if (inner[i] == quote && i + 1 < inner.size() && inner[i + 1] == quote) ++i;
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
    if (p != buf) out += '-';
    if (digits < width) out.append(static_cast<std::size_t>(width - digits), '0');
    out.append(p, end);
}
