/*
 * Classifies numeric texts into dialects and rewrites each one as a plain number with a point for
 * decimals and no grouping. DetectNumberFormat runs its tests in a fixed order: trailing minus,
 * comma position, yes/no words, upper-case hex, currency prefix, NumberInt and NumberLong. It
 * returns nfNormal when none applies. RewriteNumber applies the rewrite for that dialect, then
 * dequotes single and then double quotes and trims the result. The regional decimal separator is
 * read once in the constructor and only decides the three-digit comma case.
 */
#include "values/UNumberFormatParser.h"

#include "util/UExceptions.h"
#include "util/UStrUtils.h"
#include "values/UValueText.h"

#include <charconv>
#include <cstdint>

namespace {

// Only upper-case letters count, so lower-case words are never taken for hexadecimal.
bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// The text after the first `marker`, empty when there is none.
std::string After(std::string_view value, std::string_view marker)
{
    std::size_t p = value.find(marker);
    return p == std::string_view::npos ? std::string() : std::string(value.substr(p + marker.size()));
}

// Takes the text after `open` and drops one closing parenthesis: "NumberLong(42)" gives "42".
std::string Unwrap(std::string_view value, std::string_view open)
{
    std::string r = After(value, open);
    if (!r.empty() && r.back() == ')')
        r.pop_back();
    return r;
}

// "1.234,5-" -> "-1234.5".
std::string CommaToDot(std::string_view value)
{
    std::string r(value);
    // The minus moves to the front before the grouping dots are removed, so the result reads as a
    // negative decimal.
    if (!r.empty() && r.back() == '-')
        r = "-" + r.substr(0, r.find('-'));
    r = ReplaceAll(r, ".", "");
    return ReplaceAll(r, ",", ".");
}

// A hexadecimal 64-bit number written as a floating-point value with 15
// significant digits: exact digits below 10^15, else mantissa and exponent
// ("1.84467440737096E19").
std::string HexToDecimal(std::string_view value)
{
    std::string t = Trim(value);
    std::uint64_t v = 0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v, 16);
    // Raises for empty text, a character outside base 16, or a value above 2^64-1; from_chars
    // reports the last two as an error code or as an unconsumed remainder.
    if (t.empty() || ec != std::errc() || p != t.data() + t.size())
        throw EConvertError("'" + std::string(value) + "' is not a valid integer value");
    char buf[40];
    if (v < 1000000000000000ULL) {
        auto [end, e2] = std::to_chars(buf, buf + sizeof buf, v);
        (void)e2;
        return std::string(buf, end);
    }
    // Precision 14 after the point gives 15 significant digits. Trailing zeros of the mantissa,
    // the '+' of the exponent and its leading zeros are then stripped, so exactly 10^15 comes out
    // as "1E15".
    auto [end, e2] = std::to_chars(buf, buf + sizeof buf, static_cast<double>(v), std::chars_format::scientific, 14);
    (void)e2;
    std::string s(buf, end);
    std::size_t e = s.find('e');
    std::string mantissa = s.substr(0, e);
    if (mantissa.find('.') != std::string::npos) {
        while (mantissa.back() == '0')
            mantissa.pop_back();
        if (mantissa.back() == '.')
            mantissa.pop_back();
    }
    std::string exponent = s.substr(e + 1);
    if (!exponent.empty() && exponent[0] == '+')
        exponent.erase(0, 1);
    while (exponent.size() > 1 && exponent[0] == '0')
        exponent.erase(0, 1);
    return mantissa + "E" + exponent;
}

bool IsTrueWord(std::string_view lower)
{
    return lower == "true" || lower == "y" || lower == "yes" || lower == "是";
}

} // namespace

std::string NumberFormatName(TNumberFormat format)
{
    switch (format) {
    case TNumberFormat::nfUndefined:
        return "nfUndefined";
    case TNumberFormat::nfNethedland:
        return "nfNethedland";
    case TNumberFormat::nfBoolean:
        return "nfBoolean";
    case TNumberFormat::nfHex:
        return "nfHex";
    case TNumberFormat::nfDollar:
        return "nfDollar";
    case TNumberFormat::nfNumberInt:
        return "nfNumberInt";
    case TNumberFormat::nfNumberLong:
        return "nfNumberLong";
    case TNumberFormat::nfNormal:
        return "nfNormal";
    }
    // Reached only for a value outside the listed enumerators.
    return "nfUndefined";
}

TNumberFormatParser::TNumberFormatParser(const TRegionalSettings& settings)
    : FDecimalSeparator(Trim(settings.DecimalSeparator))
{
}

TNumberFormat TNumberFormatParser::DetectNumberFormat(std::string_view value) const
{
    // A trailing minus wins over every other test, so "5-" is read in the comma dialect.
    if (!value.empty() && value.back() == '-')
        return TNumberFormat::nfNethedland;
    if (std::size_t comma = value.find(','); comma != std::string_view::npos) {
        std::string_view after = value.substr(comma + 1);
        // A point after the comma makes the comma a thousands separator
        // ("12,345.67"): reading it as a decimal comma would change the value.
        const bool pointAfter = after.find('.') != std::string_view::npos;
        // A comma followed by a part that is not three characters long, with no point and no
        // second comma, is a decimal comma: "1,5" and "3,1415".
        if (!pointAfter && !after.empty() && after.size() != 3 && after.find(',') == std::string_view::npos)
            return TNumberFormat::nfNethedland;
        // Exactly three characters after the comma mean grouping, unless the part before the comma
        // is "0" ("0,125") or the regional separator is a comma, in which case "1,234" means
        // 1.234.
        if (!pointAfter && after.size() == 3 && (value.substr(0, comma) == "0" || FDecimalSeparator == ","))
            return TNumberFormat::nfNethedland;
    }

    const std::string trimmed = Trim(value);
    const std::string lower = LowerCase(trimmed);
    for (const char* word : {"true", "false", "y", "n", "yes", "no", "是", "否"})
        if (lower == word)
            return TNumberFormat::nfBoolean;

    // Tested on the untrimmed value, so surrounding blanks rule hex out. "1F" is hex, while "123"
    // has no letter and is not.
    bool allHex = !value.empty(), letter = false;
    for (char c : value) {
        allHex = allHex && IsHexDigit(c);
        letter = letter || (c >= 'A' && c <= 'F');
    }
    if (allHex && letter)
        return TNumberFormat::nfHex;

    // Checked on the trimmed text. "US$" is listed separately because it does not start with "$".
    if (trimmed.starts_with("$") || trimmed.starts_with("US$"))
        return TNumberFormat::nfDollar;
    if (trimmed.starts_with("NumberInt"))
        return TNumberFormat::nfNumberInt;
    if (trimmed.starts_with("NumberLong"))
        return TNumberFormat::nfNumberLong;
    return TNumberFormat::nfNormal;
}

std::string TNumberFormatParser::RewriteNumber(std::string_view value, TNumberFormat format,
                                               std::string_view /*kind*/) const
{
    // Both kinds get "." and no grouping: a comma-decimal locale must not
    // turn SQL literals into "1,5" (a list of two numbers) or bound texts
    // into something only that locale reads back.
    std::string r;
    switch (format) {
    case TNumberFormat::nfNethedland:
        r = CommaToDot(value);
        break;
    case TNumberFormat::nfBoolean:
        r = IsTrueWord(LowerCase(Trim(value))) ? "1" : "0";
        break;
    case TNumberFormat::nfHex:
        r = HexToDecimal(value);
        break;
    // Dollar amounts group thousands with commas, which a number cannot hold.
    case TNumberFormat::nfDollar:
        // After finds the first '$', which covers both prefixes: "US$1,234.50" gives "1234.50".
        r = ReplaceAll(After(value, "$"), ",", "");
        break;
    case TNumberFormat::nfNumberInt:
        r = Unwrap(value, "NumberInt(");
        break;
    case TNumberFormat::nfNumberLong:
        r = Unwrap(value, "NumberLong(");
        break;
    case TNumberFormat::nfNormal:
    case TNumberFormat::nfUndefined:
        // In these dialects commas are only grouping, so "12,345.67" becomes "12345.67".
        r = ReplaceAll(std::string(value), ",", "");
        break;
    }
    // Quotes are removed after the rewrite, single then double, and trimming comes last so blanks
    // kept by After or Unwrap are removed.
    return Trim(DequoteText(DequoteText(r, '\''), '"'));
}
