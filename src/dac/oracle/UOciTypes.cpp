/*
 * Maps the columns an Oracle describe reports to field types, and turns Oracle's stored NUMBER,
 * DATE and binary floating-point values into text or time stamps and back. OciField picks a field
 * type from each column's SQLT code, and hands NUMBER columns to NumberField and IntegerType. The
 * converters work on raw column bytes, keep no state and depend on no call order.
 */
#include "dac/oracle/UOciTypes.h"

#include "dac/UDatabaseError.h"

#include <charconv>
#include <cmath>
#include <vector>

using namespace Oci;

namespace {

// NUMBER(p,0): the narrowest integer type that holds p digits.
TFieldType IntegerType(int digits)
{
    using enum TFieldType;
    // Example: NUMBER(4,0) becomes ftSmallint and NUMBER(10,0) becomes ftLargeint. Beyond 18
    // digits no integer type is used, so no digit is lost.
    if (digits <= 4)
        return ftSmallint;
    if (digits <= 9)
        return ftInteger;
    if (digits <= 18)
        return ftLargeint;
    return ftFMTBcd;
}

TField NumberField(const TOciColumnDesc& c)
{
    using enum TFieldType;
    // A scale of -127 marks both FLOAT(b) and NUMBER with no precision. Only the precision tells
    // the two apart.
    if (c.Scale == -127) {
        // FLOAT(b) has a binary precision; NUMBER without precision has none.
        if (c.Precision > 0)
            return TField(c.Name, ftFloat, 0, c.Precision, 0);
        return TField(c.Name, ftFMTBcd);
    }
    // If no precision was declared, the digit count is open, so the decimal type keeps every
    // digit. A positive scale is kept and any other scale becomes 0.
    if (c.Precision <= 0)
        return TField(c.Name, ftFMTBcd, 0, 0, c.Scale > 0 ? c.Scale : 0);
    if (c.Scale > 0)
        return TField(c.Name, ftFMTBcd, 0, c.Precision, c.Scale);
    // A negative scale rounds to tens, hundreds...: whole numbers with more digits.
    int digits = c.Precision - c.Scale;
    TFieldType t = IntegerType(digits);
    return TField(c.Name, t, 0, digits, 0);
}

} // namespace

TField OciField(const TOciColumnDesc& c, bool useUnicode)
{
    using enum TFieldType;
    const bool national = c.CharsetForm == SQLCS_NCHAR;
    switch (c.DataType) {
    case SQLT_NUM:
    case SQLT_VNU:
        return NumberField(c);
    case SQLT_FLT:
    case SQLT_BFLOAT:
    case SQLT_BDOUBLE:
    case SQLT_IBFLOAT:
    case SQLT_IBDOUBLE:
        return TField(c.Name, ftFloat);
    case SQLT_CHR:
    case SQLT_AFC:
    case SQLT_VCS:
    case SQLT_AVC:
    case SQLT_STR:
        // The size is CharSize when the describe gives one and DataSize otherwise. An NCHAR
        // column, or any text while useUnicode is set, becomes a wide string.
        return TField(c.Name, national || useUnicode ? ftWideString : ftString,
                      c.CharSize > 0 ? c.CharSize : c.DataSize);
    case SQLT_RDD:
    case SQLT_RID:
    case SQLT_ROWID_INTERNAL:
    case SQLT_UROWID_INTERNAL:
        // The size does not come from the describe. It is the fixed OciRowidTextSize.
        return TField(c.Name, ftString, static_cast<int>(OciRowidTextSize));
    case SQLT_DAT:
    case SQLT_DATE:
        return TField(c.Name, ftDateTime);
    case SQLT_TIMESTAMP:
    case SQLT_TIMESTAMP_INTERNAL:
        return TField(c.Name, ftTimeStamp, 0, 0, c.Scale);
    case SQLT_TIMESTAMP_TZ:
    case SQLT_TIMESTAMP_TZ_INTERNAL:
    case SQLT_TIMESTAMP_LTZ:
    case SQLT_TIMESTAMP_LTZ_INTERNAL:
        return TField(c.Name, ftTimeStampOffset, 0, 0, c.Scale);
    case SQLT_INTERVAL_YM:
    case SQLT_INTERVAL_DS:
    case SQLT_INTERVAL_YM_INTERNAL:
    case SQLT_INTERVAL_DS_INTERNAL:
        return TField(c.Name, ftInterval, 0, c.Precision, c.Scale);
    case SQLT_BIN:
        return TField(c.Name, ftVarBytes, c.DataSize);
    case SQLT_LNG:
        return TField(c.Name, ftMemo);
    case SQLT_LBI:
        return TField(c.Name, ftBlob);
    case SQLT_CLOB:
        return TField(c.Name, ftOraClob);
    case SQLT_BLOB:
        return TField(c.Name, ftOraBlob);
    default:
        // A code that no case lists gives an ftUnknown field and does not raise an error.
        return TField(c.Name, ftUnknown);
    }
}

std::string OciNumberToText(const unsigned char* d, std::size_t len)
{
    if (len == 0)
        return {};
    const unsigned char head = d[0];
    // A single byte 0x80 is zero. An empty input gives empty text.
    if (len == 1 && head == 0x80)
        return "0";
    // The two infinities a NUMBER column can hold.
    if (len == 1 && head == 0x00)
        return "-Infinity";
    if (len == 2 && head == 0xFF && d[1] == 101)
        return "Infinity";

    // The head byte holds the sign and the power of 100 of the first digit
    // pair; a negative number stores its head byte and digits complemented and
    // may end in a terminator byte 102.
    const bool negative = (head & 0x80) == 0;
    // Example: head 0xC1 gives 65 - 65 = 0, so the first pair counts units. For a negative head
    // such as 0x3E, ~head & 0x7F gives 65 again.
    const int exponent = ((negative ? ~head : head) & 0x7F) - 65;
    std::size_t end = len;
    if (negative && end > 1 && d[end - 1] == 102)
        --end;

    std::vector<int> values;
    values.reserve(end);
    for (std::size_t i = 1; i < end; ++i) {
        // Example: bytes {0xC1, 0x02} give the pair 1, and so the text "1". Bytes {0x3E, 100, 102}
        // drop the terminator, give 101 - 100 = 1, and so the text "-1".
        int v = negative ? 101 - d[i] : d[i] - 1;
        // 100 is legal only in a number not stored in normal form: it carries.
        if (v < 0 || v > 100)
            throw EDatabaseError("A NUMBER value holds the digit byte " + std::to_string(d[i]) +
                                 ", which no NUMBER can hold: the value is damaged");
        values.push_back(v);
    }
    int exponentShift = 0;
    // Carries run from the last pair to the first. Example: {99, 100} becomes {0, 0} after two
    // carries, and a 1 is put in front, which adds one to the exponent.
    for (std::size_t i = values.size(); i-- > 0;) {
        if (values[i] < 100)
            continue;
        values[i] -= 100;
        if (i > 0) {
            ++values[i - 1];
        } else {
            values.insert(values.begin(), 1);
            ++exponentShift;
        }
    }
    std::string pairs;
    pairs.reserve(2 * values.size());
    for (int v : values) {
        pairs += static_cast<char>('0' + v / 10);
        pairs += static_cast<char>('0' + v % 10);
    }

    // The decimal point follows the pair of power 0.
    long point = 2L * (exponent + exponentShift + 1);
    std::string intPart, fracPart;
    // Example: exponent -1 with pairs "50" gives point 0, so the text is "0" plus the fraction
    // "50", trimmed to "0.5".
    if (point <= 0) {
        intPart = "0";
        fracPart = std::string(static_cast<std::size_t>(-point), '0') + pairs;
    } else if (static_cast<std::size_t>(point) >= pairs.size()) {
        intPart = pairs + std::string(static_cast<std::size_t>(point) - pairs.size(), '0');
    } else {
        intPart = pairs.substr(0, static_cast<std::size_t>(point));
        fracPart = pairs.substr(static_cast<std::size_t>(point));
    }
    std::size_t firstDigit = intPart.find_first_not_of('0');
    intPart = firstDigit == std::string::npos ? "0" : intPart.substr(firstDigit);
    while (!fracPart.empty() && fracPart.back() == '0')
        fracPart.pop_back();

    std::string r;
    if (negative)
        r += '-';
    r += intPart;
    if (!fracPart.empty())
        r += "." + fracPart;
    return r;
}

TSQLTimeStamp OciDateToTimeStamp(const unsigned char* d)
{
    TSQLTimeStamp ts;
    // Each of the two year bytes carries an offset of 100. Example: 120 and 124 give 20 * 100 + 24
    // = 2024.
    int oracleYear = (d[0] - 100) * 100 + (d[1] - 100);
    ts.Year = OciYearToAstronomical(oracleYear);
    ts.Month = d[2];
    ts.Day = d[3];
    // Hours, minutes and seconds are stored one higher, so a stored 1 means 0.
    ts.Hour = d[4] - 1;
    ts.Minute = d[5] - 1;
    ts.Second = d[6] - 1;
    return ts;
}

bool OciDateFromTimeStamp(const TSQLTimeStamp& ts, unsigned char* d)
{
    int y = AstronomicalYearToOci(ts.Year);
    // Each field is checked only against its own range. The day is checked against 1..31 whatever
    // the month.
    if (y < -4712 || y > 9999 || ts.Month < 1 || ts.Month > 12 || ts.Day < 1 || ts.Day > 31 || ts.Hour < 0 ||
        ts.Hour > 23 || ts.Minute < 0 || ts.Minute > 59 || ts.Second < 0 || ts.Second > 59)
        return false;
    d[0] = static_cast<unsigned char>(y / 100 + 100);
    // For a negative year both C++ division and remainder are negative. Example: -4712 gives bytes
    // 53 and 88, and reading them gives (53 - 100) * 100 + (88 - 100) = -4712.
    d[1] = static_cast<unsigned char>(y % 100 + 100);
    d[2] = static_cast<unsigned char>(ts.Month);
    d[3] = static_cast<unsigned char>(ts.Day);
    d[4] = static_cast<unsigned char>(ts.Hour + 1);
    d[5] = static_cast<unsigned char>(ts.Minute + 1);
    d[6] = static_cast<unsigned char>(ts.Second + 1);
    return true;
}

namespace {

template <typename F> std::string FloatText(F v)
{
    if (std::isnan(v))
        return "NaN";
    if (std::isinf(v))
        return v > 0 ? "Infinity" : "-Infinity";
    char buf[40];
    // Calling std::to_chars with no format gives the shortest text that reads back as the same
    // value.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, static_cast<std::size_t>(end - buf));
}

} // namespace

std::string OciDoubleToText(double v)
{
    return FloatText(v);
}

std::string OciFloatToText(float v)
{
    return FloatText(v);
}
