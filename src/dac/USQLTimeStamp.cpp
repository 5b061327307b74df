/*
 * Converts between TSQLTimeStamp and the canonical text in both directions. ParseSQLTimeStamp
 * walks the text with one cursor p that the Read helpers advance, so each helper starts where the
 * previous one stopped, and a parse succeeds only when the cursor reaches the end of the text.
 * FormatSQLTimeStamp writes the same layout back from the fields.
 */
#include "dac/USQLTimeStamp.h"

#include <cstdio>

namespace {

// Reads exactly `digits` digits, or between 1 and `digits` when `exact` is false.
bool ReadNumber(std::string_view s, std::size_t& p, int digits, int& out, bool exact = true)
{
    // The cursor moves past every digit read, even when the count then fails, and out receives
    // whatever digits were read.
    int n = 0, count = 0;
    while (p < s.size() && count < digits && s[p] >= '0' && s[p] <= '9') {
        n = n * 10 + (s[p] - '0');
        ++p;
        ++count;
    }
    out = n;
    // With exact, "7-" fails for two digits; without it, any 1 to `digits` digits pass, which is
    // how a year of varying width is read.
    return exact ? count == digits : count > 0;
}

bool ReadTime(std::string_view s, std::size_t& p, TSQLTimeStamp& ts)
{
    if (!ReadNumber(s, p, 2, ts.Hour) || p >= s.size() || s[p] != ':')
        return false;
    ++p;
    if (!ReadNumber(s, p, 2, ts.Minute) || p >= s.size() || s[p] != ':')
        return false;
    ++p;
    if (!ReadNumber(s, p, 2, ts.Second))
        return false;
    if (p < s.size() && s[p] == '.') {
        ++p;
        // At most nine fraction digits are kept and later ones are skipped, then the value is
        // padded to nanoseconds: ".5" reads 5 and becomes 500000000.
        std::uint32_t f = 0;
        int digits = 0;
        while (p < s.size() && s[p] >= '0' && s[p] <= '9') {
            if (digits < 9) {
                f = f * 10 + static_cast<std::uint32_t>(s[p] - '0');
                ++digits;
            }
            ++p;
        }
        if (digits == 0)
            return false;
        for (; digits < 9; ++digits)
            f *= 10;
        ts.Fractions = f;
    }
    // Hour 24 and second 60 are accepted; no lower bound is needed because only digits were read.
    return ts.Hour <= 24 && ts.Minute <= 59 && ts.Second <= 60;
}

bool ReadOffset(std::string_view s, std::size_t& p, TSQLTimeStamp& ts)
{
    // No sign means no offset, which is not an error.
    if (p >= s.size() || (s[p] != '+' && s[p] != '-'))
        return true;
    int sign = s[p] == '-' ? -1 : 1;
    ++p;
    int h = 0, m = 0, sec = 0;
    if (!ReadNumber(s, p, 2, h))
        return false;
    if (p < s.size() && s[p] == ':') {
        ++p;
        if (!ReadNumber(s, p, 2, m))
            return false;
        if (p < s.size() && s[p] == ':') {
            ++p;
            if (!ReadNumber(s, p, 2, sec))
                return false;
        }
    }
    ts.HasOffset = true;
    // "-05:30" gives -(5 * 60 + 30) = -330; a seconds part is consumed but OffsetMinutes holds
    // only hours and minutes.
    ts.OffsetMinutes = sign * (h * 60 + m);
    return true;
}

} // namespace

std::optional<TSQLTimeStamp> ParseSQLTimeStamp(std::string_view s)
{
    TSQLTimeStamp ts;
    std::size_t p = 0;
    // A colon at index 2 marks a time; a date has a year digit or "-" there.
    bool isTimeOnly = s.size() >= 3 && s[2] == ':';
    if (isTimeOnly) {
        if (!ReadTime(s, p, ts) || !ReadOffset(s, p, ts))
            return std::nullopt;
        return p == s.size() ? std::optional(ts) : std::nullopt;
    }
    if (!ReadNumber(s, p, 9, ts.Year, false) || p >= s.size() || s[p] != '-')
        return std::nullopt;
    ++p;
    if (!ReadNumber(s, p, 2, ts.Month) || p >= s.size() || s[p] != '-')
        return std::nullopt;
    ++p;
    if (!ReadNumber(s, p, 2, ts.Day))
        return std::nullopt;
    if (ts.Month < 1 || ts.Month > 12 || ts.Day < 1 || ts.Day > 31)
        return std::nullopt;
    // The time is read only when a digit follows the separator, so in a bare date followed by "
    // BC" the cursor stays on the space for the BC check.
    if (p < s.size() && (s[p] == ' ' || s[p] == 'T')) {
        std::size_t q = p + 1;
        if (q < s.size() && s[q] >= '0' && s[q] <= '9') {
            p = q;
            if (!ReadTime(s, p, ts))
                return std::nullopt;
        }
    }
    if (!ReadOffset(s, p, ts))
        return std::nullopt;
    if (s.substr(p) == " BC") {
        // Year 44 BC is stored as 1 - 44 = -43.
        ts.Year = 1 - ts.Year;
        p = s.size();
    }
    return p == s.size() ? std::optional(ts) : std::nullopt;
}

std::string FormatSQLTimeStamp(const TSQLTimeStamp& ts, bool withDate, bool withTime)
{
    char buf[80];
    std::string r;
    // Any year up to 0 is printed as 1 - Year, with " BC" appended only when the date part is
    // written: -43 prints as 0044.
    bool bc = ts.Year <= 0;
    if (withDate) {
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", bc ? 1 - ts.Year : ts.Year, ts.Month, ts.Day);
        r += buf;
    }
    if (withTime) {
        if (withDate)
            r += ' ';
        std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", ts.Hour, ts.Minute, ts.Second);
        r += buf;
        if (ts.Fractions) {
            std::snprintf(buf, sizeof buf, ".%09u", ts.Fractions);
            std::string f = buf;
            // Fractions is nonzero here, so a nonzero digit stops the loop: 500000000 becomes
            // ".500000000" and then ".5".
            while (f.back() == '0')
                f.pop_back();
            r += f;
        }
    }
    if (ts.HasOffset) {
        int m = ts.OffsetMinutes < 0 ? -ts.OffsetMinutes : ts.OffsetMinutes;
        // -330 prints as "-05:30".
        std::snprintf(buf, sizeof buf, "%c%02d:%02d", ts.OffsetMinutes < 0 ? '-' : '+', m / 60, m % 60);
        r += buf;
    }
    if (withDate && bc)
        r += " BC";
    return r;
}
