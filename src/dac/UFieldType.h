#pragma once

#include <string>

// The data types of result fields and parameters, named as descriptions and
// logs show them.
enum class TFieldType {
    ftUnknown,
    ftString,
    ftWideString,
    ftSmallint,
    ftShortint,
    ftInteger,
    ftLargeint,
    ftWord,
    ftAutoInc,
    ftFloat,
    ftCurrency,
    ftBCD,
    ftFMTBcd,
    ftBoolean,
    ftDate,
    ftTime,
    ftDateTime,
    ftTimeStamp,
    ftTimeStampOffset,
    ftBytes,
    ftVarBytes,
    ftBlob,
    ftGraphic,
    ftOraBlob,
    ftMemo,
    ftWideMemo,
    ftFmtMemo,
    ftOraClob,
    ftGuid,
    ftInterval,
};

// "ftString" for ftString; "ftUnknown" for anything unnamed.
std::string FieldTypeName(TFieldType t);
// The type of a name such as "ftInteger"; ftUnknown for an unknown name.
TFieldType FieldTypeOfName(const std::string& name);

// Classes of types that decide how values are read, converted and bound.
bool IsBinaryLargeObjectType(TFieldType t); // variable bytes, blob, graphic, Oracle blob
bool IsTextLargeObjectType(TFieldType t);   // memo, formatted memo, Oracle clob, wide memo
bool IsLargeObjectType(TFieldType t);
bool IsDateTimeType(TFieldType t); // date, time, date-time, time stamp, time stamp with offset
bool IsNumberType(TFieldType t);
bool IsIntegerType(TFieldType t); // small integer, integer, word, auto-increment
bool IsBytesType(TFieldType t);   // every type whose value is raw bytes
