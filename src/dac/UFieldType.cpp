/*
 * Translates field types to and from their enumerator names through a single table, and sorts
 * types into the classes that decide how values are read, converted and bound. Both lookups scan
 * the table linearly, names compare case-sensitively, and a type or name without an entry falls
 * back to ftUnknown. The large-object, byte and number tests build on one another rather than on
 * the table.
 */
#include "dac/UFieldType.h"

#include <array>
#include <utility>

namespace {

// One entry per enumerator, 30 in all; an enumerator added without an entry is named "ftUnknown"
// and cannot be read back from its name.
constexpr std::array<std::pair<TFieldType, const char*>, 30> Names{{
    {TFieldType::ftUnknown, "ftUnknown"},
    {TFieldType::ftString, "ftString"},
    {TFieldType::ftWideString, "ftWideString"},
    {TFieldType::ftSmallint, "ftSmallint"},
    {TFieldType::ftShortint, "ftShortint"},
    {TFieldType::ftInteger, "ftInteger"},
    {TFieldType::ftLargeint, "ftLargeint"},
    {TFieldType::ftWord, "ftWord"},
    {TFieldType::ftAutoInc, "ftAutoInc"},
    {TFieldType::ftFloat, "ftFloat"},
    {TFieldType::ftCurrency, "ftCurrency"},
    {TFieldType::ftBCD, "ftBCD"},
    {TFieldType::ftFMTBcd, "ftFMTBcd"},
    {TFieldType::ftBoolean, "ftBoolean"},
    {TFieldType::ftDate, "ftDate"},
    {TFieldType::ftTime, "ftTime"},
    {TFieldType::ftDateTime, "ftDateTime"},
    {TFieldType::ftTimeStamp, "ftTimeStamp"},
    {TFieldType::ftTimeStampOffset, "ftTimeStampOffset"},
    {TFieldType::ftBytes, "ftBytes"},
    {TFieldType::ftVarBytes, "ftVarBytes"},
    {TFieldType::ftBlob, "ftBlob"},
    {TFieldType::ftGraphic, "ftGraphic"},
    {TFieldType::ftOraBlob, "ftOraBlob"},
    {TFieldType::ftMemo, "ftMemo"},
    {TFieldType::ftWideMemo, "ftWideMemo"},
    {TFieldType::ftFmtMemo, "ftFmtMemo"},
    {TFieldType::ftOraClob, "ftOraClob"},
    {TFieldType::ftGuid, "ftGuid"},
    {TFieldType::ftInterval, "ftInterval"},
}};

} // namespace

std::string FieldTypeName(TFieldType t)
{
    for (const auto& [type, name] : Names)
        if (type == t)
            return name;
    return "ftUnknown";
}

TFieldType FieldTypeOfName(const std::string& name)
{
    // Exact comparison, so "ftinteger" gives ftUnknown.
    for (const auto& [type, n] : Names)
        if (name == n)
            return type;
    return TFieldType::ftUnknown;
}

bool IsBinaryLargeObjectType(TFieldType t)
{
    using enum TFieldType;
    return t == ftVarBytes || t == ftBlob || t == ftGraphic || t == ftOraBlob;
}

bool IsTextLargeObjectType(TFieldType t)
{
    using enum TFieldType;
    return t == ftMemo || t == ftFmtMemo || t == ftOraClob || t == ftWideMemo;
}

bool IsLargeObjectType(TFieldType t)
{
    return IsBinaryLargeObjectType(t) || IsTextLargeObjectType(t);
}

bool IsDateTimeType(TFieldType t)
{
    using enum TFieldType;
    return t == ftDate || t == ftTime || t == ftDateTime || t == ftTimeStamp || t == ftTimeStampOffset;
}

bool IsNumberType(TFieldType t)
{
    using enum TFieldType;
    // ftBoolean, ftGuid and the text, date and byte types are not numbers here.
    return t == ftSmallint || t == ftInteger || t == ftWord || t == ftFloat || t == ftCurrency || t == ftBCD ||
           t == ftAutoInc || t == ftLargeint || t == ftShortint ||
           // Exact decimals (PostgreSQL numeric, Oracle NUMBER) are numbers too:
           // their texts need the same normalisation as every other number.
           t == ftFMTBcd;
}

bool IsIntegerType(TFieldType t)
{
    using enum TFieldType;
    // Narrower than IsNumberType: ftShortint and ftLargeint count as numbers but not as integer
    // types.
    return t == ftSmallint || t == ftInteger || t == ftWord || t == ftAutoInc;
}

bool IsBytesType(TFieldType t)
{
    // ftBytes plus every binary large object type; ftGuid is not counted.
    return t == TFieldType::ftBytes || IsBinaryLargeObjectType(t);
}
