/*
 * Adapts generic table creation to PostgreSQL: it supplies a PostgreSQL helper, folds names to
 * lower case, and offers the column types and large-object types to choose from. GetDefaultClause
 * reads the base class's FFieldInfo and picks a branch from the trimmed, lower-cased data type. A
 * default that fits the type is passed to QuotedDefault. Any other default goes to LeaveOutDefault
 * with a reason, so the column is created without it.
 */
#include "db/postgres/UPostgresTableCreator.h"

#include "db/UDefaultValue.h"
#include "db/postgres/UPostgresDBHelper.h"
#include "util/UStrUtils.h"

#include <cctype>

namespace {

// Exact, case-sensitive match; callers pass a type already lower-cased.
bool IsAnyOf(const std::string& type, std::initializer_list<const char*> names)
{
    for (const char* n : names)
        if (type == n)
            return true;
    return false;
}

bool StartsWithAny(const std::string& type, std::initializer_list<const char*> prefixes)
{
    for (const char* p : prefixes)
        if (type.starts_with(p))
            return true;
    return false;
}

// True only for a non-empty, even-length run of hex digits: "0AFF" passes, "ABC" fails for its odd
// length.
bool IsHexText(const std::string& s)
{
    if (s.empty() || s.size() % 2 != 0)
        return false;
    for (char c : s)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

} // namespace

TPostgresTableCreator::TPostgresTableCreator()
{
    Initialize("varchar(255)");
}

std::unique_ptr<TDBHelper> TPostgresTableCreator::CreateHelper() const
{
    return std::make_unique<TPostgresDBHelper>();
}

std::string TPostgresTableCreator::NormalizeName(const std::string& name) const
{
    return LowerCase(name);
}

std::string TPostgresTableCreator::GetDefaultClause() const
{
    const std::string& value = FFieldInfo.DefaultValue;
    // Trimming and lower-casing let " TIMESTAMP(6) " match the timestamp branch; the value itself
    // stays untrimmed for the last case.
    const std::string type = LowerCase(Trim(FFieldInfo.DataType));
    const bool now = IsCurrentTimeDefault(value);

    // This covers "timestamp with time zone", "date", "time" and "timetz". It runs before the
    // check below, so only these types accept a current-time default.
    if (type.find("timestamp") != std::string::npos || type == "date" || type.starts_with("time")) {
        if (now)
            return " DEFAULT now() ";
        // A fixed date stays that date; now() would change it.
        if (IsDateTimeLiteral(value))
            return QuotedDefault(value);
        return LeaveOutDefault("not a current time or a yyyy-mm-dd date");
    }
    if (now)
        return LeaveOutDefault("the current time is no value of this type");
    // Names must match exactly, so the integer branch is skipped for any type with extra text
    // after the name.
    if (IsAnyOf(type, {"smallint", "integer", "int", "int2", "int4", "int8", "bigint", "serial", "bigserial",
                       "smallserial"})) {
        if (IsIntegerLiteral(value))
            return QuotedDefault(Trim(value));
        return LeaveOutDefault("not a whole number");
    }
    // A prefix is enough, so "numeric(10,2)" and "double precision" land here.
    if (StartsWithAny(type, {"numeric", "decimal", "real", "double", "float", "money"})) {
        if (IsNumberLiteral(value))
            return QuotedDefault(Trim(value));
        return LeaveOutDefault("not a number");
    }
    if (type == "boolean" || type == "bool") {
        for (const char* word : {"true", "false", "t", "f", "1", "0", "yes", "no", "on", "off"})
            if (SameText(Trim(value), word))
                return QuotedDefault(Trim(value));
        return LeaveOutDefault("not a boolean");
    }
    if (type == "bytea") {
        // Oracle writes RAW values as hexadecimal text.
        if (IsHexText(Trim(value)))
            return QuotedDefault("\\x" + Trim(value));
        return LeaveOutDefault("not hexadecimal bytes");
    }
    // Character and every other type keep the value exactly as given, spaces included.
    return QuotedDefault(value);
}

void TPostgresTableCreator::FillDataTypes(TStringList& types) const
{
    for (const char* t :
         {"smallint", "integer",   "bigint",       "decimal",   "numeric",        "real",      "double precision",
          "serial",   "bigserial", "varchar(255)", "char(255)", "text",           "timestamp", "interval",
          "date",     "time",      "boolean",      "bit(n)",    "bit varying(n)", "bytea",     "xml",
          "point",    "line",      "lseg",         "box",       "path",           "polygon",   "circle",
          "cidr",     "inet",      "macaddr"})
        types.Add(t);
}

void TPostgresTableCreator::FillLobTypes(TStringList& types) const
{
    for (const char* t : {"text", "bytea", "bit varying(n)"})
        types.Add(t);
}
