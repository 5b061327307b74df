#pragma once

#include "values/URegionalSettings.h"

#include <string>
#include <string_view>

// The dialect of one numeric text; the ordinals and names appear in logs.
enum class TNumberFormat {
    nfUndefined,  // not yet decided
    nfNethedland, // comma decimal separator, dot grouping, optional trailing minus
    nfBoolean,    // a yes/no word
    nfHex,        // upper-case hexadecimal digits with at least one letter
    nfDollar,     // a "$" or "US$" prefix
    nfNumberInt,  // NumberInt(...)
    nfNumberLong, // NumberLong(...)
    nfNormal,     // anything else: dot decimal, comma grouping
};

// "nfNormal" for nfNormal.
std::string NumberFormatName(TNumberFormat format);

// Recognises the dialect of a numeric text and rewrites texts of that dialect
// as plain numbers: "." as the decimal separator, no grouping, whatever the
// regional settings, so that SQL text and bound parameters read the same on
// every machine.
class TNumberFormatParser {
public:
    explicit TNumberFormatParser(const TRegionalSettings& settings = TRegionalSettings::Current());

    // Never nfUndefined. The regional decimal separator only decides
    // whether "1,234" is a decimal (comma locale) or a grouped integer.
    TNumberFormat DetectNumberFormat(std::string_view value) const;
    // `kind` is "DB" (text bound as a parameter) or "SQL" (text written into
    // a statement); both get the same plain text. Raises EConvertError for
    // hexadecimal text that is not a 64-bit number.
    std::string RewriteNumber(std::string_view value, TNumberFormat format, std::string_view kind) const;

private:
    std::string FDecimalSeparator;
};
