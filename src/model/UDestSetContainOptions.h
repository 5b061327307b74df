#pragma once

#include "model/UDataConvertModel.h"

#include <string>

class TDestOptions;

// A source item and the destination item it goes to.
struct TReferableItems {
    std::string SourceName;
    std::string DestName;
};

// A container of many destination items (the tables of a target schema).
class TDestSetContainOptions : public TDataConvertModel {
public:
    std::string ClassName() const override { return "TDestSetContainOptions"; }

    // Points the destination options at the pair's destination item.
    virtual void ApplyItem(TDestOptions& destOptions, const TReferableItems& item) = 0;
    // True for an item that does not exist in the destination yet.
    virtual bool IsNewItem(const std::string& /*name*/) const { return false; }
    virtual std::string SchemaName() const = 0;
    // A name usable as a table name: "\" and "/" become "_".
    virtual std::string ItemTableName(const std::string& name) const;
};
