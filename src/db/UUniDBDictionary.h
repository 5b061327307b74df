#pragma once

#include "db/UDBDictionary.h"

// Tables and views through the metadata service, for any kind.
class TUniDBDictionary : public TDBDictionary {
public:
    std::string ClassName() const override { return "TUniDBDictionary"; }

    TStringList GetTables(const std::string& schema) override;
    TStringList GetViews(const std::string& schema) override;

private:
    TStringList GetTablesOfType(const std::string& schema, const std::string& tableType);
};
