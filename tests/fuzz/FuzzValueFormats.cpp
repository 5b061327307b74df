// Date and number texts under any format: the parsers may refuse a value
// with an error of their own but never fail otherwise. The input is a value, a line
// break, then a date format.
#include "dac/UFieldType.h"
#include "util/UExceptions.h"
#include "values/UDateFormatParser.h"
#include "values/UNumberFormatParser.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = input.find('\n');
    const std::string value = input.substr(0, cut);
    const std::string format = cut == std::string::npos ? std::string() : input.substr(cut + 1);

    static TDateFormatParser dates;
    // Formats seen are kept for the next values: forgotten, so that memory stays flat.
    dates.ClearCaches();
    try {
        dates.ParseValue(value, format);
    } catch (const ETabrelayError&) {
    }
    try {
        dates.ParseValue(value, "auto detect");
    } catch (const ETabrelayError&) {
    }
    dates.DetectFormat(value);
    dates.TranslateFormat(format);
    dates.GetSqlFormat(format, TFieldType::ftDateTime);
    dates.KeptValuesOf(format);
    TDateFormatParser::IsReaderLayout(value);
    dates.DetectColumnFormat({{value}, {format}}, 0);

    static const TNumberFormatParser numbers;
    const TNumberFormat detected = numbers.DetectNumberFormat(value);
    for (const TNumberFormat f :
         {detected, TNumberFormat::nfNormal, TNumberFormat::nfNethedland, TNumberFormat::nfBoolean,
          TNumberFormat::nfHex, TNumberFormat::nfDollar, TNumberFormat::nfNumberInt, TNumberFormat::nfNumberLong}) {
        try {
            numbers.RewriteNumber(value, f, "DB");
            numbers.RewriteNumber(value, f, "SQL");
        } catch (const ETabrelayError&) {
        }
    }
    return 0;
}
