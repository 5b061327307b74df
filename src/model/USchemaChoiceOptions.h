#pragma once

#include "model/USourceItemsOptions.h"
#include "model/USourceSchemaOptions.h"
#include "model/USourceSetChoiceOptions.h"

#include <string>

class TSessionFileReader;

class TDBObjectFactory;

// The tables chosen from one schema.
class TSchemaChoiceOptions : public TSourceSetChoiceOptions {
public:
    explicit TSchemaChoiceOptions(TDBObjectFactory& factory);

    std::string ClassName() const override { return "TSchemaChoiceOptions"; }

    // The schema part, then SelectedItems.
    void SaveToFile(const std::string& fileName, const std::string& section) override;
    void LoadFromFile(const TSessionFileReader& file) override;
    bool IsSame(const TDataConvertModel& other) const override;
    void Refresh() override { FSchema.Refresh(); }

    // Raises for an empty choice.
    std::string FirstItem() const override;
    int ItemCount() const override { return FItems.SelectedItems.Count(); }
    // The options, which must be table source options, get the schema and
    // the chosen table at `index`.
    void ApplyItem(TSourceOptions& options, int index) const override;
    // SourceSchema and ShowViews, which the table source options write too.
    void ApplySharedKeys(TSourceOptions& options) const override;
    // Ignores case.
    int IndexOfItem(const std::string& name) const override { return FItems.SelectedItems.IndexOf(name); }
    const TStringList& Items() const override { return FItems.SelectedItems; }
    // SourceSchema, or the connection's default schema when it is empty.
    std::string SchemaName() const override;

    TSourceSchemaOptions& SchemaOptions() { return FSchema; }
    TSourceItemsOptions& ItemsOptions() { return FItems; }

private:
    TDBObjectFactory& FFactory;
    TSourceSchemaOptions FSchema;
    TSourceItemsOptions FItems;
};
