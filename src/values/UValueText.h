#pragma once

#include <string>
#include <string_view>

// Small text rules shared by the value parsers.

// One level of enclosing quotes removed: a text of at least two characters
// that starts and ends with `quote` loses them and its doubled inner quotes
// collapse to one; any other text is returned as it is.
std::string DequoteText(std::string_view s, char quote);

// "yyyy-mm-dd" of a year from 1 on, month 1 to 12, day 1 to 31.
bool IsPlainDate(std::string_view s);
// IsPlainDate followed by " hh:nn:ss" with the ranges the date parser
// accepts (hour up to 24, second up to 60): the fixed layout dates and times
// are rendered in, which reads back unchanged.
bool IsPlainDateTime(std::string_view s);
// The hour and the second of a plain date and time.
int PlainHour(std::string_view s);
int PlainSecond(std::string_view s);

// A number by the classic literal rules: optional sign, digits with an
// optional "." and fraction (a digit on at least one side of the point),
// optional exponent; with `allowDollarHex` also "$" and hexadecimal digits
// after the sign. No blanks anywhere.
bool IsNumberLiteral(std::string_view s, bool allowDollarHex);
