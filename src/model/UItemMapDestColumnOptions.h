#pragma once

#include "model/UItemMapOptions.h"

#include <vector>

// The destination side of a many-to-many map, working on the map's items
// (borrowed).
class TItemMapDestColumnOptions : public TDataConvertModel {
public:
    explicit TItemMapDestColumnOptions(std::vector<TItemMapItem>& items) : FItems(items) {}

    std::string ClassName() const override { return "TItemMapDestColumnOptions"; }

    virtual void SetSourceSet(TSourceSetOptions* set) { SourceSet = set; }
    virtual void SetDestSet(TDestSetOptions* set) { DestSet = set; }
    // Stores or applies the field map of the current unit.
    virtual void SaveOrLoadFieldsMap(const std::string& /*sourceName*/) {}
    // Makes sure the destination exists, created with text columns of
    // defaultFieldType when set; returns the name to write to.
    virtual std::string PrepareDestTable(const std::string& name, const std::string& /*defaultFieldType*/)
    {
        return name;
    }
    virtual void AfterRun() {}
    virtual std::string DestNameOf(int index) const = 0;

    TSourceSetOptions* SourceSet = nullptr;
    TDestSetOptions* DestSet = nullptr;

protected:
    std::vector<TItemMapItem>& FItems;
};
