#pragma once

#include "model/UItemMapOptions.h"

class TSessionFileReader;

// Several similar sources into one destination: the destination is shared,
// prepared at the first unit and finished at the last. Nothing saved.
class TNTo1ItemMapOptions : public TItemMapOptions {
public:
    std::string ClassName() const override { return "TNTo1ItemMapOptions"; }
    void SaveToFile(const std::string&, const std::string&) override {}
    void LoadFromFile(const TSessionFileReader&) override {}
    bool IsSame(const TDataConvertModel&) const override { return true; }
    // Selects source i and sets the destination's run flags.
    void SelectItem(int index) override;
    // One for all: the units share the destination.
    std::string DestinationKey(int /*index*/) const override { return {}; }
};
