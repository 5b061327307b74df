#pragma once

#include "model/USourceSetOptions.h"

class TSessionFileReader;

// A source of one item; every operation is its source options'.
class T1ItemSourceSetOptions : public TSourceSetOptions {
public:
    using TSourceSetOptions::TSourceSetOptions;

    std::string ClassName() const override { return "T1ItemSourceSetOptions"; }

    void SaveToFile(const std::string& fileName, const std::string& section) override;
    // Then refreshes the source options (unless RefreshOnLoad is off).
    void LoadFromFile(const TSessionFileReader& file) override;
    bool IsSame(const TDataConvertModel& other) const override;

    void SelectItem(int /*index*/) override {}
    int ItemCount() const override { return 1; }
    std::string GetSourceName() const override { return SourceOptions().GetSourceName(); }
};
