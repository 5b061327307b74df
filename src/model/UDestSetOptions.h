#pragma once

#include "model/UDataConvertModel.h"
#include "model/UDestOptions.h"
#include "model/UDestSetContainOptions.h"

#include <memory>
#include <string>

// The destination side of a session: the item type and one destination
// options object, which the session factory creates for that type.
class TDestSetOptions : public TDataConvertModel {
public:
    TDestSetOptions(std::string itemType, std::unique_ptr<TDestOptions> destOptions);

    std::string ClassName() const override { return "TDestSetOptions"; }
    std::string GetDescription() const override;

    virtual void ApplyItem(const TReferableItems& item) = 0;
    virtual std::string GetDestName() const = 0;

    const std::string& ItemType() const { return FItemType; }
    TDestOptions& DestOptions() const { return *FDestOptions; }

    // Off for a load that only compares saved settings (the unsaved-changes
    // test): loading then neither needs nor reads the target database.
    bool RefreshOnLoad = true;

private:
    std::string FItemType;
    std::unique_ptr<TDestOptions> FDestOptions;
};
