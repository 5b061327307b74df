#pragma once

#include "db/UTableCreator.h"

// Oracle's rules: names of at most 30 bytes in upper case, sysdate and
// CURRENT_TIMESTAMP for current-time defaults, booleans as 0 and 1.
class TOracleTableCreator : public TTableCreator {
public:
    TOracleTableCreator();
    std::string ClassName() const override { return "TOracleTableCreator"; }

    std::unique_ptr<TDBHelper> CreateHelper() const override;
    std::string GetDefaultClause() const override;
    std::string GetAutoIncrementClause() const override { return {}; }
    bool IndexNamesAreGlobal() const override { return false; }
    void FillDataTypes(TStringList& types) const override;
    void FillLobTypes(TStringList& types) const override;
    int MaxTableNameLength() const override { return 30; }
    int MaxFieldNameLength() const override { return 30; }
    std::string NormalizeName(const std::string& name) const override;
};
