#pragma once

#include "model/UDataConvertModel.h"

#include <string>

class TSessionFileReader;

// The import mode of every table of a schema set, saved as its word.
class TDestBatchDBOptions : public TDataConvertModel {
public:
    std::string ClassName() const override { return "TDestBatchDBOptions"; }
    void SaveToFile(const std::string& fileName, const std::string& section) override;
    // The word in any letter case; older files hold a number: "0" is
    // "Replace" and "1" is "Append". Any other text raises ETabrelayError.
    void LoadFromFile(const TSessionFileReader& file) override;
    bool IsSame(const TDataConvertModel& other) const override;

    // "Replace", "Append" or "Struct Only".
    std::string ImportMode;
};
