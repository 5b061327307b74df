#pragma once

#include <cstdint>
#include <string>

// Durations as progress displays and result lines show them.

// "hh:mm:ss" of a duration in milliseconds, rounded to the nearest second;
// the hours take more digits when they pass 99.
std::string FormatDuration(double ms);
// What is left after `done` of `total` rows took `elapsedMs`, assuming an
// even pace; 0 when either count is not positive (nothing to go by).
double RemainingMs(double elapsedMs, std::int64_t done, std::int64_t total);
