#pragma once

#include <string>
#include <string_view>

// Small text rules shared by the value parsers.

// One level of enclosing quotes removed: a text of at least two characters
// that starts and ends with `quote` loses them and its doubled inner quotes
// collapse to one; any other text is returned as it is.
std::string DequoteText(std::string_view s, char quote);

// Appends n as decimal digits, left-padded with "0" to `width`.
void AppendPadded(std::string& out, long long n, int width);
