#pragma once

#include "db/UDBHelper.h"

// The PostgreSQL dialect: quoted names, "limit n", the WITH form of upsert,
// no writer transactions (each statement commits on its own).
class TPostgresDBHelper : public TDBHelper {
public:
    std::string ClassName() const override { return "TPostgresDBHelper"; }

    std::string QuoteName(const std::string& name) const override { return QuoteIdentifier(name); }
    // An escape-string literal when the text holds a backslash: it reads the
    // same whatever standard_conforming_strings says, where a plain literal
    // would let a backslash before a quote end the quoting early on a server
    // that has it off.
    std::string QuoteString(const std::string& text) const override;
    bool UseTransactions() const override { return false; }
    std::string GetUpsertSql(const std::string& schema, const std::string& table, const TStringList& values,
                             const TStringList& fieldNames, const std::string& keyField) const override;
    bool NeedsStringToDateFunction() const override { return true; }
    std::string GetStringToDateFunction(TFieldType /*fieldType*/) const override { return "to_timestamp"; }
    std::string GetCurrentTimeSql() const override { return "select now()"; }
    std::string LimitRows(const std::string& sql, int n) const override;
    std::string GetBlobTypeName() const override { return "BYTEA"; }
    std::string GetClobTypeName() const override { return "TEXT"; }
};
