/*
 * Picks source tables from one schema. The schema part and the list of selected tables are saved,
 * loaded and compared together. ApplyItem and ApplySharedKeys write into source options, which
 * must be TTableSourceOptions or the call raises. SchemaName resolves an empty schema through the
 * connection's dictionary.
 */
#include "model/USchemaChoiceOptions.h"

#include "db/UDBDictionary.h"
#include "db/UDBObjectFactory.h"
#include "model/USessionFileReader.h"
#include "model/UTableSourceOptions.h"
#include "util/UExceptions.h"

// The factory is held by reference and also builds the schema part, so it must outlive this
// object.
TSchemaChoiceOptions::TSchemaChoiceOptions(TDBObjectFactory& factory) : FFactory(factory), FSchema(factory) {}

void TSchemaChoiceOptions::SaveToFile(const std::string& fileName, const std::string& section)
{
    FSchema.SaveToFile(fileName, section);
    FItems.SaveToFile(fileName, section);
}

void TSchemaChoiceOptions::LoadFromFile(const TSessionFileReader& file)
{
    FSchema.LoadFromFile(file);
    FItems.LoadFromFile(file);
}

bool TSchemaChoiceOptions::IsSame(const TDataConvertModel& other) const
{
    const auto* o = dynamic_cast<const TSchemaChoiceOptions*>(&other);
    return o && FSchema.IsSame(o->FSchema) && FItems.IsSame(o->FItems);
}

std::string TSchemaChoiceOptions::FirstItem() const
{
    if (FItems.SelectedItems.Empty())
        throw ETabrelayError("List index out of bounds (0): no source table is chosen");
    return FItems.SelectedItems[0];
}

namespace {

TTableSourceOptions& AsTable(TSourceOptions& options, const char* operation)
{
    auto* table = dynamic_cast<TTableSourceOptions*>(&options);
    if (!table)
        throw ETabrelayError(std::string("TSchemaChoiceOptions.") + operation + " needs TTableSourceOptions, not " +
                             options.ClassName());
    return *table;
}

} // namespace

void TSchemaChoiceOptions::ApplyItem(TSourceOptions& options, int index) const
{
    TTableSourceOptions& table = AsTable(options, "ApplyItem");
    // Valid indexes run from 0 to the count of SelectedItems minus 1. For example, with 3 chosen
    // tables, index 3 raises.
    if (index < 0 || index >= ItemCount())
        throw ETabrelayError("List index out of bounds (" + std::to_string(index) + ")");
    // SourceSchema goes in as stored, even when empty; it is not resolved to the default schema as
    // SchemaName does.
    table.SetSchemaName(FSchema.SourceSchema);
    table.SetTableName(FItems.SelectedItems[index]);
}

void TSchemaChoiceOptions::ApplySharedKeys(TSourceOptions& options) const
{
    TTableSourceOptions& table = AsTable(options, "ApplySharedKeys");
    // Only the schema and the views flag are set here; no table is named.
    table.SetSchemaName(FSchema.SourceSchema);
    table.SetShowViews(FSchema.ShowViews);
}

std::string TSchemaChoiceOptions::SchemaName() const
{
    // When SourceSchema is empty, every call asks the dictionary again.
    return FSchema.SourceSchema.empty() ? FFactory.GetDictionary().GetDefaultSchema() : FSchema.SourceSchema;
}
