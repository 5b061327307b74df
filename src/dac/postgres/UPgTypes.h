#pragma once

#include "dac/UField.h"

#include <libpq-fe.h>

// Field types of PostgreSQL's built-in types, from the type OID and modifier.
namespace PgOid {
constexpr Oid Bool = 16, Bytea = 17, Char = 18, Name = 19, Int8 = 20, Int2 = 21, Int4 = 23, Text = 25, Oid_ = 26,
              Json = 114, Xml = 142, Float4 = 700, Float8 = 701, Money = 790, Bpchar = 1042, Varchar = 1043,
              Date = 1082, Time = 1083, Timestamp = 1114, Timestamptz = 1184, Interval = 1186, Timetz = 1266,
              Numeric = 1700, Uuid = 2950, Jsonb = 3802;
}

// Precision and scale of a numeric type modifier (the scale may be negative).
int PgNumericPrecision(int typmod);
int PgNumericScale(int typmod);

// A field of a result column: name, field type, size or precision and scale.
TField PgField(const char* name, Oid type, int typmod, bool useUnicode);
