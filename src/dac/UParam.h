#pragma once

#include "dac/UFieldType.h"
#include "dac/USQLTimeStamp.h"

#include <cstdint>
#include <istream>
#include <string>
#include <string_view>

// One named parameter of a statement: a type and a value, or NULL of a type.
// The value is kept in the canonical text of USQLTimeStamp.h and UField.h
// (raw bytes for byte types), which each provider binds in its own way.
class TParam {
public:
    explicit TParam(std::string name) : FName(std::move(name)) {}

    const std::string& Name() const { return FName; }
    TFieldType DataType() const { return FType; }
    bool IsNull() const { return FNull; }
    const std::string& Value() const { return FValue; }

    // NULL, keeping the type.
    void Clear();
    void SetNull(TFieldType type);
    void SetString(std::string_view v, TFieldType type = TFieldType::ftString);
    void SetInteger(std::int64_t v);
    // The shortest text that reads back as the same double.
    void SetFloat(double v);
    // A decimal number as text, e.g. "-12345678901234567890.000001": every digit kept.
    void SetDecimal(std::string_view text);
    void SetBoolean(bool v);
    // type is ftDate, ftTime, ftDateTime, ftTimeStamp or ftTimeStampOffset.
    void SetDateTime(const TSQLTimeStamp& v, TFieldType type = TFieldType::ftDateTime);
    void SetBytes(std::string_view bytes, TFieldType type = TFieldType::ftBlob);
    // Reads the whole stream as the value: a large text or large bytes.
    void LoadFromStream(std::istream& in, TFieldType type);

private:
    void Set(TFieldType type, std::string_view v);

    std::string FName;
    TFieldType FType = TFieldType::ftUnknown;
    bool FNull = true;
    std::string FValue;
};
