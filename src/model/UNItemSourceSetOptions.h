#pragma once

#include "model/USourceSetChoiceOptions.h"
#include "model/USourceSetOptions.h"

#include <memory>
#include <string>

class TSessionFileReader;

// A source of many items of one type: a chooser names them, and the one
// source options object reads each in turn.
class TNItemSourceSetOptions : public TSourceSetOptions {
public:
    // setType is "SetTypeNTo1" or "SetTypeNToN"; the options take it over.
    TNItemSourceSetOptions(std::string itemType, std::string setType, std::unique_ptr<TSourceOptions> options,
                           std::unique_ptr<TSourceSetChoiceOptions> chooser);

    std::string ClassName() const override { return "TNItemSourceSetOptions"; }

    // The chooser, then the source options.
    void SaveToFile(const std::string& fileName, const std::string& section) override;
    void LoadFromFile(const TSessionFileReader& file) override;
    bool IsSame(const TDataConvertModel& other) const override;
    void Refresh() override { FChooser->Refresh(); }

    // Applies the item to the source options and reads its columns; a
    // many-to-many set without MapColumns drops the column selection first.
    void SelectItem(int index) override;
    int ItemCount() const override { return FChooser->ItemCount(); }
    int IndexOfItem(const std::string& name) const { return FChooser->IndexOfItem(name); }
    std::string GetSourceName() const override { return FChooser->SchemaName(); }

    const std::string& SetType() const { return FSetType; }
    TSourceSetChoiceOptions& Chooser() const { return *FChooser; }

private:
    std::string FSetType;
    std::unique_ptr<TSourceSetChoiceOptions> FChooser;
};
