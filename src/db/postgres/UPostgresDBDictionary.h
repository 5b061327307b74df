#pragma once

#include "db/UUniDBDictionary.h"

// PostgreSQL's information schema and catalogue. Names are taken as given
// (exact case); a blank schema means the session's current schema.
class TPostgresDBDictionary : public TUniDBDictionary {
public:
    std::string ClassName() const override { return "TPostgresDBDictionary"; }

    // A name that is not all lower case goes to the metadata service quoted.
    std::string PrepareMetaDataName(const std::string& name) const override;
    TStringList GetSchemas() override;
    // "public" when it cannot be read.
    std::string GetDefaultSchema() override;
    TStringList GetDBFieldTypes(const std::string& schema, const std::string& table) override;
    // The primary key appears in PrimaryKeys only, not among the indexes.
    std::unique_ptr<TTableInfo> GetTableInfo(const std::string& schema, const std::string& table) override;

    TStringList GetDatabases();

    // The type text of an information-schema column row.
    static std::string TypeText(const std::string& dataType, const std::string& maxLength, const std::string& precision,
                                const std::string& scale);

private:
    std::unique_ptr<TQuery> OpenForTable(const std::string& sql, const std::string& schema, const std::string& table);
};
