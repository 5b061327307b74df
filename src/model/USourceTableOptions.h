#pragma once

#include "model/UDataConvertModel.h"

#include <string>

// The source table's name. The schema and ShowViews are copies of the
// owner's schema part, kept for the pages, and not saved here.
class TSourceTableOptions : public TDataConvertModel {
public:
    std::string ClassName() const override { return "TSourceTableOptions"; }

    void SaveToFile(const std::string& fileName, const std::string& section) override;
    void LoadFromFile(const std::string& fileName, const std::string& section) override;
    bool IsSame(const TDataConvertModel& other) const override;

    std::string SourceTable;
    std::string SchemaName;
    bool ShowViews = false;
};
