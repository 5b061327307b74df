#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A date and time as the database holds it, with the fraction of the second
// in nanoseconds and, for values with a time zone, the offset from UTC.
struct TSQLTimeStamp {
    int Year = 0; // negative for years before Christ (astronomical numbering: 1 BC is 0)
    int Month = 0;
    int Day = 0;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    std::uint32_t Fractions = 0; // nanoseconds
    bool HasOffset = false;
    int OffsetMinutes = 0; // east of UTC, e.g. -330 for -05:30

    bool operator==(const TSQLTimeStamp&) const = default;
};

// Values travel between the providers and the fields in one canonical text:
// "yyyy-mm-dd", "hh:mm:ss[.fffffffff]", "yyyy-mm-dd hh:mm:ss[.fffffffff]",
// each optionally followed by an offset "+hh[:mm[:ss]]" and by " BC".
std::optional<TSQLTimeStamp> ParseSQLTimeStamp(std::string_view text);
std::string FormatSQLTimeStamp(const TSQLTimeStamp& ts, bool withDate, bool withTime);
