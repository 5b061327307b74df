#include "db/oracle/UOracleDBHelper.h"

#include "dac/UConnection.h"
#include "dac/USqlLexer.h"
#include "db/oracle/UOracleDBLogonOption.h"
#include "util/UStrUtils.h"

#include <string_view>

namespace {

// What LimitRows needs to know of a statement, judged on its code only
// (never inside literals, quoted names, comments or parentheses).
struct TStatementShape {
    std::size_t End = 0;                      // end of the last code token, a final ";" left out
    std::size_t WhereEnd = std::string::npos; // end of the statement's own WHERE keyword
    bool HasTrailingClause = false;           // ORDER BY, GROUP BY, UNION...: no condition may follow
};

TStatementShape ScanStatement(const std::string& sql)
{
    static constexpr std::string_view SingleWords[] = {"having", "union",  "intersect", "minus",
                                                       "fetch",  "offset", "model"};
    static constexpr std::pair<std::string_view, std::string_view> WordPairs[] = {
        {"order", "by"}, {"group", "by"}, {"connect", "by"}, {"start", "with"}, {"for", "update"}};

    TStatementShape shape;
    TSqlLexer lexer(sql, TSqlDialect::Oracle);
    TSqlToken t;
    int depth = 0;
    std::string_view previousWord;
    std::size_t semicolonAt = std::string::npos;
    while (lexer.Next(t)) {
        if (t.Kind == TSqlTokenKind::Blank || t.Kind == TSqlTokenKind::Comment)
            continue;
        const std::string_view text = lexer.TokenText(t);
        semicolonAt = text == ";" ? t.Pos : std::string::npos;
        if (semicolonAt == std::string::npos)
            shape.End = t.Pos + t.Len;
        if (t.Kind == TSqlTokenKind::Symbol) {
            if (text == "(")
                ++depth;
            if (text == ")" && depth > 0)
                --depth;
            previousWord = {};
            continue;
        }
        if (t.Kind != TSqlTokenKind::Word || depth > 0) {
            previousWord = {};
            continue;
        }
        if (SameText(text, "where") && shape.WhereEnd == std::string::npos)
            shape.WhereEnd = t.Pos + t.Len;
        for (std::string_view w : SingleWords)
            if (SameText(text, w))
                shape.HasTrailingClause = true;
        for (const auto& [first, second] : WordPairs)
            if (SameText(previousWord, first) && SameText(text, second))
                shape.HasTrailingClause = true;
        previousWord = text;
    }
    return shape;
}

} // namespace

std::string TOracleDBHelper::GetUpsertSql(const std::string& schema, const std::string& table,
                                          const TStringList& values, const TStringList& fieldNames,
                                          const std::string& keyField) const
{
    const TUpsertParts p = BuildUpsertParts(schema, table, values, fieldNames, keyField);
    std::string sql = "MERGE INTO " + p.Table + " USING dual ON (" + p.KeyCondition + ")\r\n";
    // Oracle may not update a column of the ON condition: a table of the key
    // alone has nothing to update and leaves the clause out.
    if (!p.Assignments.empty())
        sql += "WHEN MATCHED THEN UPDATE SET " + p.Assignments + "\r\n";
    return sql + "WHEN NOT MATCHED THEN INSERT (" + p.Columns + ")\r\nVALUES (" + p.Values + ")";
}

std::string TOracleDBHelper::GetStringToDateFunction(TFieldType fieldType) const
{
    if (fieldType == TFieldType::ftTimeStamp)
        return "to_timestamp";
    if (fieldType == TFieldType::ftTimeStampOffset)
        return "to_timestamp_tz";
    return "to_date";
}

std::string TOracleDBHelper::LimitRows(const std::string& sql, int n) const
{
    const std::string limit = "ROWNUM <= " + std::to_string(n);
    const TStatementShape shape = ScanStatement(sql);
    // Trailing comments and ";" go: a line comment would swallow the limit.
    const std::string body = sql.substr(0, shape.End);
    // After ORDER BY and the like a condition cannot follow: the limit goes
    // round the whole statement (the alias is required by the stand-in).
    if (shape.HasTrailingClause)
        return "select * from (" + body + ") limited_rows where " + limit;
    if (shape.WhereEnd == std::string::npos)
        return body + " where " + limit;
    // The statement's condition in parentheses, so an OR in it cannot take
    // the limit away from part of the rows.
    return body.substr(0, shape.WhereEnd) + " (" + Trim(body.substr(shape.WhereEnd)) + ") and " + limit;
}

std::string TOracleDBHelper::GetDateSelectExpr(const std::string& column, const std::string& format) const
{
    const std::string name = QuoteName(column);
    if (format.empty() || LowerCase(format) == "default")
        return name;
    // The format comes from a session file: as a literal it must not be able
    // to end the string.
    return "to_char(" + name + ",'" + EscapeString(format) + "') " + name;
}

std::string TOracleDBHelper::GetNumberSelectExpr(const std::string& column, const std::string& format) const
{
    const std::string name = QuoteName(column);
    if (format.empty())
        return name;
    return "ltrim(to_char(" + name + ",'" + EscapeString(format) + "')) " + name;
}

bool TOracleDBHelper::SupportsLoader(const TConnection& connection) const
{
    return TOracleDBLogonOption::SqlLoaderExists() && LowerCase(connection.SpecificOptions.Values("Direct")) == "false";
}

bool TOracleDBHelper::CanQueryRecordCount(const TConnection& /*connection*/, const std::string& sql) const
{
    const std::string lower = LowerCase(sql);
    return lower.find(" pivot") == std::string::npos && lower.find(" unpivot") == std::string::npos;
}
