#pragma once

#include "db/UDBHelper.h"

// The Oracle dialect: quoted names, ROWNUM limits, MERGE for upsert,
// to_date/to_timestamp conversions, sysdate, the bulk loader.
class TOracleDBHelper : public TDBHelper {
public:
    std::string ClassName() const override { return "TOracleDBHelper"; }

    std::string QuoteName(const std::string& name) const override { return QuoteIdentifier(name); }
    std::string GetUpsertSql(const std::string& schema, const std::string& table, const TStringList& values,
                             const TStringList& fieldNames, const std::string& keyField) const override;
    std::string GetNowFunction() const override { return "sysdate"; }
    bool NeedsStringToDateFunction() const override { return true; }
    std::string GetStringToDateFunction(TFieldType fieldType) const override;
    std::string GetCurrentTimeSql() const override { return "select sysdate from dual"; }
    // Joins "ROWNUM <= n" to the statement's own condition, or adds one.
    std::string LimitRows(const std::string& sql, int n) const override;
    // The column through to_char with the format, keeping the column's name.
    std::string GetDateSelectExpr(const std::string& column, const std::string& format) const override;
    std::string GetNumberSelectExpr(const std::string& column, const std::string& format) const override;
    // $ORACLE_HOME/bin/sqlldr exists and the provider option "Direct" is "false".
    bool SupportsLoader(const TConnection& connection) const override;
    // Not for statements with PIVOT or UNPIVOT.
    bool CanQueryRecordCount(const TConnection& connection, const std::string& sql) const override;
    bool UsesDualTable() const override { return true; }
    bool StoresUnquotedNamesInUpperCase() const override { return true; }
    bool TreatsEmptyStringAsNull() const override { return true; }
};
