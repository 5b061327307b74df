#pragma once

#include "model/UDataConvertModel.h"
#include "util/UStringList.h"

#include <string>

class TSourceOptions;

// Chooses the many items of a source set and hands them, one at a time, to
// the set's source options.
class TSourceSetChoiceOptions : public TDataConvertModel {
public:
    std::string ClassName() const override { return "TSourceSetChoiceOptions"; }

    // Name translations between the chooser's and the options' forms; the
    // kinds here use the names as they are.
    virtual std::string ItemToSourceName(const std::string& name) const { return name; }
    virtual std::string SourceToItemName(const std::string& name) const { return name; }
    virtual std::string FirstItem() const = 0;
    virtual int ItemCount() const = 0;
    // Points the source options at the item at `index`.
    virtual void ApplyItem(TSourceOptions& options, int index) const = 0;
    // Hands the parts of the chooser that the options also save (a set's
    // file keeps a shared key once, with the options' value) to the options.
    virtual void ApplySharedKeys(TSourceOptions&) const {}
    virtual int IndexOfItem(const std::string& name) const = 0;
    virtual const TStringList& Items() const = 0;
    virtual std::string SchemaName() const = 0;
    virtual std::string ItemDisplayName(const std::string& name) const { return name; }
    virtual void ItemsChanged() {}
};
