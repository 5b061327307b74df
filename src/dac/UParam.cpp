/*
 * Keeps one statement parameter as a type plus canonical text or raw bytes; every setter goes
 * through Set, which also clears the NULL flag. Numbers are written with std::to_chars, decimals
 * are checked before they are stored, date and time values go through FormatSQLTimeStamp, and a
 * stream is read to its end.
 */
#include "dac/UParam.h"

#include "util/UExceptions.h"

#include <charconv>
#include <cmath>
#include <iterator>

void TParam::Clear()
{
    FNull = true;
    FValue.clear();
}

void TParam::SetNull(TFieldType type)
{
    FType = type;
    Clear();
}

void TParam::Set(TFieldType type, std::string_view v)
{
    FType = type;
    FNull = false;
    FValue.assign(v);
}

void TParam::SetString(std::string_view v, TFieldType type)
{
    Set(type, v);
}

void TParam::SetInteger(std::int64_t v)
{
    // 24 characters hold the longest int64 text, "-9223372036854775808" at 20.
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    Set(TFieldType::ftLargeint, std::string_view(buf, static_cast<std::size_t>(end - buf)));
}

void TParam::SetFloat(double v)
{
    // Non-finite values get the words PostgreSQL accepts and AsFloat reads back.
    if (std::isnan(v))
        return Set(TFieldType::ftFloat, "NaN");
    if (std::isinf(v))
        return Set(TFieldType::ftFloat, v > 0 ? "Infinity" : "-Infinity");
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    Set(TFieldType::ftFloat, std::string_view(buf, static_cast<std::size_t>(end - buf)));
}

void TParam::SetDecimal(std::string_view text)
{
    // Floating-point sources hold these; PostgreSQL's numeric stores them too.
    for (std::string_view special : {"NaN", "Infinity", "-Infinity"})
        if (text == special)
            return Set(TFieldType::ftFMTBcd, text);
    // Checked here so that a bad text names the parameter, not a server position.
    std::size_t i = 0, digits = 0;
    // Accepts an optional sign, digits with at most one dot, and an optional exponent that needs
    // digits of its own: "-1.5e+3", ".5" and "5." pass, while ".", "1e", "e5", "1.2.3" and " 1"
    // raise.
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;
    bool dot = false;
    for (; i < text.size(); ++i) {
        if (text[i] >= '0' && text[i] <= '9')
            ++digits;
        else if (text[i] == '.' && !dot)
            dot = true;
        else
            break;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E') && digits) {
        ++i;
        if (i < text.size() && (text[i] == '-' || text[i] == '+'))
            ++i;
        std::size_t expDigits = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
            ++expDigits;
        if (!expDigits)
            digits = 0;
    }
    if (!digits || i != text.size())
        throw EConvertError("'" + std::string(text) + "' is not a valid decimal number for parameter " + FName);
    Set(TFieldType::ftFMTBcd, text);
}

void TParam::SetBoolean(bool v)
{
    Set(TFieldType::ftBoolean, v ? "true" : "false");
}

void TParam::SetDateTime(const TSQLTimeStamp& v, TFieldType type)
{
    using enum TFieldType;
    // ftDate writes only the date, ftTime only the time, and every other type both.
    bool withDate = type != ftTime;
    bool withTime = type != ftDate;
    Set(type, FormatSQLTimeStamp(v, withDate, withTime));
}

void TParam::SetBytes(std::string_view bytes, TFieldType type)
{
    Set(type, bytes);
}

void TParam::LoadFromStream(std::istream& in, TFieldType type)
{
    // Reaching the end is expected, so only bad(), a failed read, raises, and the parameter keeps
    // its old value then.
    std::string data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad())
        throw EInOutError("Cannot read the value of parameter " + FName);
    FType = type;
    FNull = false;
    FValue = std::move(data);
}
