#pragma once

#include "model/UDataConvertModel.h"
#include "model/USourceOptions.h"

#include <memory>
#include <string>

// The source side of a session: the source options of the current item,
// made for the item type ("Table" or "Query") by the session's factory.
class TSourceSetOptions : public TDataConvertModel {
public:
    TSourceSetOptions(std::string itemType, std::unique_ptr<TSourceOptions> options);

    std::string ClassName() const override { return "TSourceSetOptions"; }

    virtual void ItemsChanged() {}
    // Makes the item at `index` the current one.
    virtual void SelectItem(int index) = 0;
    virtual int ItemCount() const = 0;
    virtual std::string GetSourceName() const = 0;

    const std::string& ItemType() const { return FItemType; }
    TSourceOptions& SourceOptions() const { return *FOptions; }

    // Loading refreshes the columns and samples from the database; a load
    // that only compares saved settings (the unsaved-changes test) turns it
    // off, so that it neither needs nor touches the database for them.
    bool RefreshOnLoad = true;

private:
    std::string FItemType;
    std::unique_ptr<TSourceOptions> FOptions;
};
