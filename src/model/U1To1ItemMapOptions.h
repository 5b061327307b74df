#pragma once

#include "model/UItemMapOptions.h"

class TSessionFileReader;

// One source into one destination: nothing to select, nothing saved.
class T1To1ItemMapOptions : public TItemMapOptions {
public:
    std::string ClassName() const override { return "T1To1ItemMapOptions"; }
    void SaveToFile(const std::string&, const std::string&) override {}
    void LoadFromFile(const TSessionFileReader&) override {}
    bool IsSame(const TDataConvertModel&) const override { return true; }
    void SelectItem(int) override {}
};
