#pragma once

#include "model/UDataConvertModel.h"

#include <string>

class TSessionFileReader;

// The source table's name. The schema and ShowViews are copies of the
// owner's schema part, kept for the pages, and not saved here.
class TSourceTableOptions : public TDataConvertModel {
public:
    std::string ClassName() const override { return "TSourceTableOptions"; }

    void SaveToFile(const std::string& fileName, const std::string& section) override;
    void LoadFromFile(const TSessionFileReader& file) override;
    bool IsSame(const TDataConvertModel& other) const override;

    std::string SourceTable;
    std::string SchemaName;
    bool ShowViews = false;
};
