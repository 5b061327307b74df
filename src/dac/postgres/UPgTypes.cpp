/*
 * Turns a PostgreSQL result column's type OID and type modifier into a TField description. PgField
 * switches on the PgOid constants; character types take their size from the modifier, and numeric
 * takes precision and scale from the two decoding helpers. useUnicode picks the wide string and
 * wide memo variants.
 */
#include "dac/postgres/UPgTypes.h"

int PgNumericPrecision(int typmod)
{
    // Example: NUMERIC(10,2) has typmod (10 << 16 | 2) + 4 = 655366. Subtracting 4 and shifting
    // right by 16 gives a precision of 10.
    return ((typmod - 4) >> 16) & 0xFFFF;
}

// Example: a scale of -2 is held as 2046 in the low eleven bits; 2046 ^ 1024 = 1022, and 1022 -
// 1024 = -2. A scale of 2 gives 1026 - 1024 = 2.
int PgNumericScale(int typmod)
{
    // Eleven bits in two's complement, so that NUMBER(5,-2) keeps its sign.
    return (((typmod - 4) & 0x7FF) ^ 1024) - 1024;
}

TField PgField(const char* name, Oid type, int typmod, bool useUnicode)
{
    using enum TFieldType;
    // The string variant is chosen once here; the memo types choose their own variant below.
    const TFieldType text = useUnicode ? ftWideString : ftString;
    switch (type) {
    case PgOid::Bool:
        return TField(name, ftBoolean);
    case PgOid::Bytea:
        return TField(name, ftBlob);
    case PgOid::Int2:
        return TField(name, ftSmallint);
    case PgOid::Int4:
        return TField(name, ftInteger);
    case PgOid::Int8:
    case PgOid::Oid_:
        return TField(name, ftLargeint);
    case PgOid::Float4:
    case PgOid::Float8:
        return TField(name, ftFloat);
    case PgOid::Money:
        return TField(name, ftCurrency);
    case PgOid::Numeric:
        // A modifier below 4, such as -1 for an unconstrained numeric, leaves precision and scale
        // unset.
        if (typmod >= 4)
            return TField(name, ftFMTBcd, 0, PgNumericPrecision(typmod), PgNumericScale(typmod));
        return TField(name, ftFMTBcd);
    case PgOid::Text:
    case PgOid::Json:
    case PgOid::Jsonb:
    case PgOid::Xml:
        return TField(name, useUnicode ? ftWideMemo : ftMemo);
    case PgOid::Char:
    case PgOid::Bpchar:
    case PgOid::Varchar:
        // The size is the modifier less 4, so a typmod of 14 gives size 10; a missing modifier
        // gives size 0.
        return TField(name, text, typmod >= 4 ? typmod - 4 : 0);
    case PgOid::Name:
        return TField(name, text, 63);
    case PgOid::Date:
        return TField(name, ftDate);
    case PgOid::Time:
    case PgOid::Timetz:
        return TField(name, ftTime);
    case PgOid::Timestamp:
        return TField(name, ftTimeStamp);
    case PgOid::Timestamptz:
        return TField(name, ftTimeStampOffset);
    case PgOid::Interval:
        return TField(name, ftInterval);
    case PgOid::Uuid:
        return TField(name, ftGuid, 38);
    default:
        // Any OID not listed here becomes a sizeless text field of the chosen width.
        return TField(name, text);
    }
}
