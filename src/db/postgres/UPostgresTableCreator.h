#pragma once

#include "db/UTableCreator.h"

// PostgreSQL's rules: names of at most 63 bytes folded to lower case, now()
// for current-time defaults, defaults checked against the column's type so
// that no CREATE TABLE fails on them or stores another value.
class TPostgresTableCreator : public TTableCreator {
public:
    TPostgresTableCreator();
    std::string ClassName() const override { return "TPostgresTableCreator"; }

    std::unique_ptr<TDBHelper> CreateHelper() const override;
    std::string GetDefaultClause() const override;
    std::string GetAutoIncrementClause() const override { return {}; }
    bool IndexNamesAreGlobal() const override { return false; }
    void FillDataTypes(TStringList& types) const override;
    void FillLobTypes(TStringList& types) const override;
    int MaxFieldNameLength() const override { return 63; }
    std::string NormalizeName(const std::string& name) const override;
};
