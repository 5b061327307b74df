#pragma once

#include <optional>
#include <string>

// How the default value of a column reads, for carrying it from one
// database kind to another: a plain literal can be written again in the
// target's syntax; an expression of the source's dialect cannot.

// A function or keyword meaning "now" (sysdate, systimestamp, now(),
// current_timestamp(6), localtimestamp, ...), any case.
bool IsCurrentTimeDefault(const std::string& value);
// A decimal number: optional sign, digits with an optional fraction, an
// optional exponent.
bool IsNumberLiteral(const std::string& value);
// An optional sign and digits only.
bool IsIntegerLiteral(const std::string& value);
// "yyyy-mm-dd" optionally followed by a time of day ("hh:mi[:ss[.f]]",
// after a blank or "T") and an offset.
bool IsDateTimeLiteral(const std::string& value);

// An Oracle DATA_DEFAULT text as a value another kind can take: a quoted
// literal without its quotes, a number, a current-time keyword in lower
// case without precision, and empty for NULL or no default. Anything else
// is an expression of Oracle's dialect: nullopt.
std::optional<std::string> PortableOracleDefault(const std::string& dataDefault);
