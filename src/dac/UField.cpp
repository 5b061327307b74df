/*
 * Reads the current row's value for one column as text, bytes, hexadecimal, numbers, a boolean or
 * a time stamp. Every conversion starts from AsStringView, which views plain values in place but
 * decodes bytea hex text into FDecoded, so such a view lasts only until the next read of this
 * field. NULL gives an empty text, zero or false, and a text that does not convert raises
 * EConvertError.
 */
#include "dac/UField.h"

#include "util/UExceptions.h"
#include "util/UHex.h"
#include "util/UStrUtils.h"

#include <charconv>
#include <limits>

void TField::RaiseConvert(const char* target) const
{
    std::string shown(AsStringView().substr(0, 100));
    throw EConvertError("'" + shown + "' of field " + FName + " is not a valid " + target);
}

std::string_view TField::AsStringView() const
{
    if (FNull)
        return {};
    if (FEnc == TValueEncoding::Plain)
        return {FData, FLen};
    // bytea hex text: "\x" followed by two digits per byte
    std::string_view digits = FLen >= 2 ? std::string_view(FData + 2, FLen - 2) : std::string_view();
    // Digits that do not decode give an empty text; "\x0aff" gives the two bytes 0x0A 0xFF.
    FDecoded = HexToBytes(digits).value_or(std::string());
    return FDecoded;
}

std::string TField::AsString() const
{
    return std::string(AsStringView());
}

std::string TField::AsBytes() const
{
    return AsString();
}

std::string TField::AsHex() const
{
    if (FNull)
        return {};
    // Copies the digits after "\x" and upper-cases a-f by subtracting 32, so "\x0aff" gives "0AFF"
    // without a decode.
    if (FEnc == TValueEncoding::PgByteaHex && FLen >= 2) {
        std::string hex(FData + 2, FLen - 2);
        for (char& c : hex)
            if (c >= 'a' && c <= 'f')
                c = static_cast<char>(c - 32);
        return hex;
    }
    return BytesToHex(AsStringView(), true);
}

std::int64_t TField::AsLargeInt() const
{
    if (FNull)
        return 0;
    std::string_view s = AsStringView();
    std::int64_t n = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    if (ec == std::errc() && p == s.data() + s.size())
        return n;
    // A whole number written with a fraction of zeros, as NUMBER columns may be.
    double d = AsFloat();
    // The float reading makes "12.000" give 12; the ±9.2e18 bound keeps the cast within int64, and
    // "12.5" fails the equality and raises.
    if (d >= -9.2e18 && d <= 9.2e18 && d == static_cast<double>(static_cast<std::int64_t>(d)))
        return static_cast<std::int64_t>(d);
    RaiseConvert("integer");
}

int TField::AsInteger() const
{
    std::int64_t n = AsLargeInt();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        RaiseConvert("integer");
    return static_cast<int>(n);
}

double TField::AsFloat() const
{
    if (FNull)
        return 0;
    std::string_view s = AsStringView();
    double d = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
    if (ec == std::errc() && p == s.data() + s.size())
        return d;
    if (s == "Infinity")
        return std::numeric_limits<double>::infinity();
    if (s == "-Infinity")
        return -std::numeric_limits<double>::infinity();
    RaiseConvert("number");
}

bool TField::AsBoolean() const
{
    if (FNull)
        return false;
    std::string_view s = AsStringView();
    // Single letters match in lower case only, so "T" raises while "TRUE" passes.
    if (s == "t" || s == "1" || SameText(s, "true"))
        return true;
    if (s == "f" || s == "0" || SameText(s, "false"))
        return false;
    RaiseConvert("boolean");
}

TSQLTimeStamp TField::AsSQLTimeStamp() const
{
    if (FNull)
        return {};
    if (auto ts = ParseSQLTimeStamp(AsStringView()))
        return *ts;
    RaiseConvert("date and time");
}
