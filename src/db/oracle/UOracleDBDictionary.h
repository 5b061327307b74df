#pragma once

#include "db/UUniDBDictionary.h"

// Oracle's catalogue views. Names are compared as Oracle stores them (not
// upper-cased); a blank schema means the session's current schema, so a
// table name never matches tables of other users.
class TOracleDBDictionary : public TUniDBDictionary {
public:
    std::string ClassName() const override { return "TOracleDBDictionary"; }

    TStringList GetSchemas() override;
    // Empty when it cannot be read.
    std::string GetDefaultSchema() override;
    TStringList GetDBFieldTypes(const std::string& schema, const std::string& table) override;
    std::unique_ptr<TTableInfo> GetTableInfo(const std::string& schema, const std::string& table) override;

    // Trimmed and, when written in double quotes, without them (inner
    // doubled quotes made single).
    static std::string UnquoteName(const std::string& name);
    // The type text of an ALL_TAB_COLUMNS row: "number(p,s)" (empty parts
    // when unset), character types with their length in characters, any
    // other type as stored, all lower case.
    static std::string TypeText(const std::string& dataType, const std::string& charLength,
                                const std::string& precision, const std::string& scale);

private:
    // A statement with ":tab" bound and, when an owner is known, ownerClause
    // (which binds ":owner") inserted before `tail`.
    std::unique_ptr<TQuery> OpenForTable(const std::string& head, const std::string& ownerClause,
                                         const std::string& tail, const std::string& schema, const std::string& table);
};
