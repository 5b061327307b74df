#pragma once

#include "model/UDestSetOptions.h"

class TSessionFileReader;

// One destination item, saved with the session.
class T1ItemDestSetOptions : public TDestSetOptions {
public:
    using TDestSetOptions::TDestSetOptions;

    std::string ClassName() const override { return "T1ItemDestSetOptions"; }
    void SaveToFile(const std::string& fileName, const std::string& section) override;
    // Loads the destination options, then refreshes them (unless
    // RefreshOnLoad is off).
    void LoadFromFile(const TSessionFileReader& file) override;
    bool IsSame(const TDataConvertModel& other) const override;
    void Refresh() override { DestOptions().Refresh(); }

    void ApplyItem(const TReferableItems& /*item*/) override {}
    std::string GetDestName() const override { return DestOptions().GetDestName(); }
};
