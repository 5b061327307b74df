#pragma once

#include "model/UItemMapDestColumnOptions.h"
#include "model/UItemMapOptions.h"
#include "model/UItemMapSourceColumnOptions.h"

#include <memory>
#include <vector>

class TSessionFileReader;

// Tables of a schema into tables of a schema: the items (source table,
// destination table, included) with a source part and a destination part
// that both work on them. Only included items are units.
class TNToNItemMapOptions : public TItemMapOptions {
public:
    TNToNItemMapOptions() = default;
    TNToNItemMapOptions(const TNToNItemMapOptions&) = delete;
    TNToNItemMapOptions& operator=(const TNToNItemMapOptions&) = delete;

    std::string ClassName() const override { return "TNToNItemMapOptions"; }
    // The source part, then the destination part.
    void SaveToFile(const std::string& fileName, const std::string& section) override;
    void LoadFromFile(const TSessionFileReader& file) override;
    bool IsSame(const TDataConvertModel& other) const override;

    void SetSourceSet(TSourceSetOptions* set) override;
    void SetDestSet(TDestSetOptions* set) override;
    // The number of included items.
    int ItemCount() const override;
    // Points both sets at the index-th included item, creating a
    // destination that is "To Be Created" or missing.
    void SelectItem(int index) override;
    void AfterRun() override;
    // The mapped destination table, or the source's name for one to be created.
    std::string DestinationKey(int index) const override;
    std::string ItemName(int index) const override;

    // The parts come from the session factory for the source and
    // destination types, built on this map's Items.
    void SetParts(std::unique_ptr<TItemMapSourceColumnOptions> source, std::unique_ptr<TItemMapDestColumnOptions> dest);
    TItemMapSourceColumnOptions& SourceColumns() const { return *FSourceColumns; }
    TItemMapDestColumnOptions& DestColumns() const { return *FDestColumns; }

    // Shared with the parts, which hold references to it.
    std::vector<TItemMapItem> Items;

private:
    // The position in Items of the index-th included item.
    int OriginIndex(int index) const;

    std::unique_ptr<TItemMapSourceColumnOptions> FSourceColumns;
    std::unique_ptr<TItemMapDestColumnOptions> FDestColumns;
};
