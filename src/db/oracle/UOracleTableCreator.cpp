/*
 * Oracle rules for the generic table creator: upper-case names, an Oracle helper, the field types
 * and large-object types it offers, and a default clause chosen by each field's declared type.
 */
#include "db/oracle/UOracleTableCreator.h"

#include "db/UDefaultValue.h"
#include "db/oracle/UOracleDBHelper.h"
#include "util/UStrUtils.h"

TOracleTableCreator::TOracleTableCreator()
{
    Initialize("nvarchar2(255)");
}

std::unique_ptr<TDBHelper> TOracleTableCreator::CreateHelper() const
{
    return std::make_unique<TOracleDBHelper>();
}

std::string TOracleTableCreator::NormalizeName(const std::string& name) const
{
    return UpperCase(name);
}

std::string TOracleTableCreator::GetDefaultClause() const
{
    const std::string& value = FFieldInfo.DefaultValue;
    // Trimmed and lower-cased so that " Timestamp With Time Zone" and "DATE" match the tests
    // below.
    const std::string type = LowerCase(Trim(FFieldInfo.DataType));
    // Any timestamp variant counts, e.g. "timestamp with local time zone" as well as "timestamp".
    const bool timeType = type == "date" || type.find("timestamp") != std::string::npos;
    if (timeType) {
        // Date and timestamp columns take no literal default; only a current-time value is kept,
        // anything else is left out.
        if (!IsCurrentTimeDefault(value))
            return LeaveOutDefault("not a current time");
        return type == "date" ? " DEFAULT sysdate " : " DEFAULT CURRENT_TIMESTAMP ";
    }
    // For number(1), "False" gives DEFAULT 0 and "TRUE" gives DEFAULT 1 (case ignored), " 5 "
    // gives DEFAULT 5, and any other text falls through to a quoted literal.
    if (type == "number(1)") {
        if (SameText(value, "false"))
            return " DEFAULT 0 ";
        if (SameText(value, "true"))
            return " DEFAULT 1 ";
        // Only a number goes in as written; anything else as a literal.
        if (IsNumberLiteral(value))
            return " DEFAULT " + Trim(value) + " ";
    }
    // Every other type, and a number(1) value that is not a number, gets a quoted literal.
    return QuotedDefault(value);
}

void TOracleTableCreator::FillDataTypes(TStringList& types) const
{
    for (const char* t : {"binary_double", "binary_float", "blob", "clob", "char(255)", "date", "long", "long raw",
                          "nclob", "number", "nvarchar2(255)", "raw(2000)", "timestamp",
                          "timestamp with local time zone", "timestamp with time zone", "varchar2(255)"})
        types.Add(t);
}

void TOracleTableCreator::FillLobTypes(TStringList& types) const
{
    for (const char* t : {"blob", "clob", "long", "long raw", "nclob"})
        types.Add(t);
}
