/*
 * Destination side for a whole target schema. It holds the schema, one import mode for all its
 * tables and a cached list of the tables that already exist there, read from the target
 * dictionary. ApplyItem configures table destination options for one item. IsNewItem tests names
 * against the cache, so it reflects the schema as of the last Refresh.
 */
#include "model/USchemaContainOptions.h"

#include "dac/UConnection.h"
#include "db/UDBDictionary.h"
#include "db/UDBObjectFactory.h"
#include "model/USessionFileReader.h"
#include "model/UTableDestOptions.h"
#include "util/UExceptions.h"

#include <algorithm>

TSchemaContainOptions::TSchemaContainOptions(TDBObjectFactory& targetFactory) : FFactory(targetFactory)
{
    // Without an open connection, DestSchema keeps its initial value and FTableNames stays empty,
    // so IsNewItem reports every name as new until Refresh runs.
    if (FFactory.GetConnection().Connected()) {
        FSchema.DestSchema = FFactory.GetDictionary().GetDefaultSchema();
        // Named: a constructor reaches this class's own, whatever a subclass adds.
        TSchemaContainOptions::Refresh();
    }
}

void TSchemaContainOptions::SaveToFile(const std::string& fileName, const std::string& section)
{
    FSchema.SaveToFile(fileName, section);
    FBatch.SaveToFile(fileName, section);
}

void TSchemaContainOptions::LoadFromFile(const TSessionFileReader& file)
{
    FSchema.LoadFromFile(file);
    FBatch.LoadFromFile(file);
}

bool TSchemaContainOptions::IsSame(const TDataConvertModel& other) const
{
    const auto* o = dynamic_cast<const TSchemaContainOptions*>(&other);
    return o && FSchema.IsSame(o->FSchema) && FBatch.IsSame(o->FBatch);
}

void TSchemaContainOptions::Refresh()
{
    // SchemaName is used here, so an empty DestSchema reads the tables of the default schema.
    FTableNames = FFactory.GetDictionary().GetTables(SchemaName());
}

void TSchemaContainOptions::ApplyItem(TDestOptions& destOptions, const TReferableItems& item)
{
    auto* table = dynamic_cast<TTableDestOptions*>(&destOptions);
    if (!table)
        throw ETabrelayError("TSchemaContainOptions.ApplyItem needs table destination options, not " +
                             destOptions.ClassName());
    // DestSchema is passed as stored, possibly empty.
    table->SetSchema(DestSchema());
    table->SetTable(ItemTableName(item.DestName));
    table->SetImportMode(ImportMode());
    // Fields are cleared before Refresh, so field settings of a previously applied item do not
    // carry over to this one.
    table->ClearFields();
    table->Refresh();
}

bool TSchemaContainOptions::IsNewItem(const std::string& name) const
{
    // Exact: names reach SQL quoted, so "CUSTOMERS" is not the table "customers".
    const auto& names = FTableNames.Items();
    return std::find(names.begin(), names.end(), name) == names.end();
}

std::string TSchemaContainOptions::SchemaName() const
{
    if (!DestSchema().empty())
        return DestSchema();
    // Each call with an empty DestSchema asks the dictionary again.
    TDBDictionary& dict = FFactory.GetDictionary();
    return dict.GetDefaultSchema();
}
