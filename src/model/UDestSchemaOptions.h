#pragma once

#include "model/UDataConvertModel.h"

#include <string>

class TSessionFileReader;

// The target schema of one destination table or of a schema set.
class TDestSchemaOptions : public TDataConvertModel {
public:
    std::string ClassName() const override { return "TDestSchemaOptions"; }
    void SaveToFile(const std::string& fileName, const std::string& section) override;
    // "Schema" is the key of older files.
    void LoadFromFile(const TSessionFileReader& file) override;
    bool IsSame(const TDataConvertModel& other) const override;

    std::string DestSchema;
};
