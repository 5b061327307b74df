/*
 * Formats millisecond durations as hh:mm:ss, showing negative ones as 00:00:00, and estimates the
 * time left by extrapolating the pace so far.
 */
#include "engine/UDuration.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

std::string FormatDuration(double ms)
{
    // Rounded as a whole first, so that 59.6 s reads 00:01:00, not 00:00:60.
    const auto seconds = static_cast<std::int64_t>(std::llround(std::max(0.0, ms) / 1000.0));
    char text[64];
    // %.2lld pads to at least two digits; for example 3725400 ms rounds to 3725 s, shown as
    // 01:02:05.
    std::snprintf(text, sizeof text, "%.2lld:%.2lld:%.2lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

double RemainingMs(double elapsedMs, std::int64_t done, std::int64_t total)
{
    if (done <= 0 || total <= 0)
        return 0;
    // For example 30000 ms for 250 of 1000 rows gives 30000 * 1000 / 250 - 30000 = 90000 ms left.
    return elapsedMs * static_cast<double>(total) / static_cast<double>(done) - elapsedMs;
}
