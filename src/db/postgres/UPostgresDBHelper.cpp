/*
 * PostgreSQL overrides of the base SQL helper: string quoting for text with backslashes, the
 * upsert statement and row limiting.
 */
#include "db/postgres/UPostgresDBHelper.h"

#include "util/UStrUtils.h"

std::string TPostgresDBHelper::QuoteString(const std::string& text) const
{
    if (text.find('\\') == std::string::npos)
        return TDBHelper::QuoteString(text);
    // Backslashes are doubled and the literal prefixed with E: a\b becomes E followed by the base
    // quoting of a\\b. Text without a backslash takes the base quoting unchanged.
    return "E" + TDBHelper::QuoteString(ReplaceAll(text, "\\", "\\\\"));
}

std::string TPostgresDBHelper::GetUpsertSql(const std::string& schema, const std::string& table,
                                            const TStringList& values, const TStringList& fieldNames,
                                            const std::string& keyField) const
{
    const TUpsertParts p = BuildUpsertParts(schema, table, values, fieldNames, keyField);
    // A table of the key alone still needs a SET: the key set to itself.
    const std::string& set = p.Assignments.empty() ? p.KeyCondition : p.Assignments;
    // The UPDATE runs first and returns the rows it changed; the INSERT then adds the row only
    // when the update touched none.
    return "WITH upsert AS (UPDATE " + p.Table + " SET " + set + " WHERE " + p.KeyCondition +
           " RETURNING *)\r\nINSERT INTO " + p.Table + " (" + p.Columns + ") SELECT " + p.Values +
           " WHERE NOT EXISTS (SELECT * FROM upsert)";
}

std::string TPostgresDBHelper::LimitRows(const std::string& sql, int n) const
{
    // The clause is appended to the end, e.g. LimitRows("select * from t", 10) gives "select *
    // from t limit 10".
    return sql + " limit " + std::to_string(n);
}
