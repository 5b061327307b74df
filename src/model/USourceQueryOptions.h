#pragma once

#include "model/UDataConvertModel.h"

#include <string>

class TSessionFileReader;

// The text of a source query; it may span lines.
class TSourceQueryOptions : public TDataConvertModel {
public:
    std::string ClassName() const override { return "TSourceQueryOptions"; }

    void SaveToFile(const std::string& fileName, const std::string& section) override;
    void LoadFromFile(const TSessionFileReader& file) override;
    // Compares the trimmed texts as they would be saved, so that LF and the
    // CR LF of a loaded text do not count as a change.
    bool IsSame(const TDataConvertModel& other) const override;

    std::string Sql;
};
