#pragma once

#include "model/UItemMapOptions.h"
#include "util/UStringList.h"

#include <vector>

class TSessionFileReader;

// The source side of a many-to-many map: the source names of the map's
// items (the items belong to the map and are borrowed). Saves nothing.
class TItemMapSourceColumnOptions : public TDataConvertModel {
public:
    explicit TItemMapSourceColumnOptions(std::vector<TItemMapItem>& items) : FItems(items) {}

    std::string ClassName() const override { return "TItemMapSourceColumnOptions"; }
    void SaveToFile(const std::string&, const std::string&) override {}
    void LoadFromFile(const TSessionFileReader&) override {}
    bool IsSame(const TDataConvertModel&) const override { return true; }

    virtual void SetSourceSet(TSourceSetOptions* set) { SourceSet = set; }
    TStringList SourceNames() const;
    // One included item per name, without a destination.
    void SetSourceNames(const TStringList& names);

    TSourceSetOptions* SourceSet = nullptr;

protected:
    std::vector<TItemMapItem>& FItems;
};
