#pragma once

#include "dac/UFieldType.h"
#include "dac/USQLTimeStamp.h"

#include <cstdint>
#include <string>
#include <string_view>

// How a provider hands over a value's bytes: as they are, or in the
// hexadecimal text form of a PostgreSQL bytea ("\x0aff"), decoded on demand.
enum class TValueEncoding : std::uint8_t { Plain, PgByteaHex };

// One column of the current row. The provider points the field at the
// value's bytes, which stay valid until the next row: reading a value copies
// nothing until a text is asked for.
class TField {
public:
    TField(std::string name, TFieldType type, int size = 0, int precision = 0, int scale = 0)
        : FName(std::move(name)), FType(type), FSize(size), FPrecision(precision), FScale(scale)
    {
    }

    const std::string& FieldName() const { return FName; }
    TFieldType DataType() const { return FType; }
    int Size() const { return FSize; }
    int Precision() const { return FPrecision; }
    int Scale() const { return FScale; }

    void SetValue(const char* data, std::size_t len, TValueEncoding enc = TValueEncoding::Plain)
    {
        FData = data;
        FLen = len;
        FEnc = enc;
        FNull = false;
    }
    void SetNull()
    {
        FNull = true;
        FLen = 0;
    }

    bool IsNull() const { return FNull; }
    // The value in the provider's canonical text (numbers with "." and every
    // digit, date/time values as in USQLTimeStamp.h); raw bytes for byte types.
    std::string AsString() const;
    // The same without a copy where the provider's bytes can be used directly.
    std::string_view AsStringView() const;
    std::int64_t AsLargeInt() const;
    int AsInteger() const;
    double AsFloat() const;
    bool AsBoolean() const;
    TSQLTimeStamp AsSQLTimeStamp() const;
    std::string AsBytes() const;
    // The bytes as upper-case hexadecimal, two digits a byte; a value that
    // arrived as hexadecimal text is only re-cased, never decoded.
    std::string AsHex() const;

private:
    [[noreturn]] void RaiseConvert(const char* target) const;

    std::string FName;
    TFieldType FType;
    int FSize, FPrecision, FScale;
    const char* FData = nullptr;
    std::size_t FLen = 0;
    TValueEncoding FEnc = TValueEncoding::Plain;
    bool FNull = true;
    mutable std::string FDecoded;
};
