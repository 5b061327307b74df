/*
 * Maps each source table to a target table and keeps a field-map text for each source. "TableMaps"
 * is saved as entries of an included flag, a source name and a destination name; "FieldsMaps" is
 * saved as comma text. Loading keeps only the included entries. For each unit, PrepareDestTable
 * creates the destination when the schema container reports it as new. SaveOrLoadFieldsMap then
 * records a fresh map for a created table or applies the stored one. AfterRun builds the indexes
 * of the tables the command created.
 */
#include "model/UTableItemMapDestColumnOptions.h"

#include "dac/USavepoint.h"
#include "db/UCreateDestTableCommand.h"
#include "db/UDBDictionary.h"
#include "db/UDBObjectFactory.h"
#include "db/UTableCreateHelper.h"
#include "model/UFieldEntryList.h"
#include "model/UNItemDestSetOptions.h"
#include "model/USchemaContainOptions.h"
#include "model/USessionFileReader.h"
#include "model/USessionFileWriter.h"
#include "model/USourceSetOptions.h"
#include "model/UTableSourceOptions.h"
#include "util/UExceptions.h"
#include "util/UStrUtils.h"

namespace {

// Files of older versions separate the fields with "#".
std::string WithCurrentSeparator(std::string value)
{
    // Example: "a#b" becomes "a;b", while "a;b#c" stays as it is, because any ';' marks the
    // current form.
    return value.find(';') == std::string::npos ? ReplaceAll(std::move(value), "#", ";") : value;
}

} // namespace

TTableItemMapDestColumnOptions::TTableItemMapDestColumnOptions(std::vector<TItemMapItem>& items,
                                                               TDBObjectFactory& sourceFactory,
                                                               TDBObjectFactory& targetFactory)
    : TItemMapDestColumnOptions(items), FSourceFactory(sourceFactory), FTargetFactory(targetFactory)
{
}

TTableItemMapDestColumnOptions::~TTableItemMapDestColumnOptions() = default;

void TTableItemMapDestColumnOptions::SaveToFile(const std::string& fileName, const std::string& section)
{
    std::vector<TFieldEntryList::TEntry> entries;
    for (const auto& item : FItems)
        entries.push_back({item.Included ? "-1" : "0", item.SourceName, item.DestName});
    TSessionFileWriter w(fileName, section);
    w.WriteString("TableMaps", TFieldEntryList::Join(entries));
    w.WriteString("FieldsMaps", FieldsMaps.CommaText());
    w.Commit();
}

void TTableItemMapDestColumnOptions::LoadFromFile(const TSessionFileReader& r)
{
    std::vector<TItemMapItem> items;
    for (const auto& f : TFieldEntryList::Split(WithCurrentSeparator(r.ReadString("TableMaps")))) {
        // Entries whose flag is false are dropped. A missing source or destination part becomes an
        // empty string.
        if (StrToBool(f[0]))
            items.push_back({true, f.size() > 1 ? f[1] : std::string(), f.size() > 2 ? f[2] : std::string()});
    }
    FItems = std::move(items);
    FieldsMaps.SetCommaText(WithCurrentSeparator(r.ReadString("FieldsMaps")));
}

bool TTableItemMapDestColumnOptions::IsSame(const TDataConvertModel& other) const
{
    const auto* o = dynamic_cast<const TTableItemMapDestColumnOptions*>(&other);
    return o && FItems == o->FItems && FieldsMaps == o->FieldsMaps;
}

TSchemaContainOptions& TTableItemMapDestColumnOptions::Container() const
{
    // Works only when DestSet is a TNItemDestSetOptions whose container is a schema container;
    // anything else raises.
    auto* set = dynamic_cast<TNItemDestSetOptions*>(DestSet);
    auto* container = set ? dynamic_cast<TSchemaContainOptions*>(&set->Container()) : nullptr;
    if (!container)
        throw ETabrelayError("TTableItemMapDestColumnOptions needs a schema destination set");
    return *container;
}

TCreateDestTableCommand& TTableItemMapDestColumnOptions::Command()
{
    if (!FCommand) {
        // The lambda captures the borrowed source factory by reference, so that factory must
        // outlive the command.
        TDBObjectFactory& source = FSourceFactory;
        FCommand = std::make_unique<TCreateDestTableCommand>(
            FTargetFactory, [&source](const std::string& schema, const std::string& table) {
                return source.GetDictionary().GetTableInfo(schema, table);
            });
    }
    return *FCommand;
}

std::string TTableItemMapDestColumnOptions::PrepareDestTable(const std::string& name,
                                                             const std::string& defaultFieldType)
{
    // Reset on every call, so SaveOrLoadFieldsMap can tell whether this call made the table.
    TableCreated = false;
    TSchemaContainOptions& container = Container();
    // Refreshed so that IsNewItem checks the target's current tables rather than a list read
    // earlier.
    container.Refresh();
    if (!container.IsNewItem(name))
        return name;
    TableCreated = true;
    // A failed creation (another run made the table meanwhile) must leave
    // the unit's transaction usable, so that the unit can go on with it.
    TSavepoint step(FTargetFactory.GetConnection(), "tr_create");
    TSourceOptions& source = SourceSet->SourceOptions();
    const std::string targetKind = FTargetFactory.GetDBKind();
    std::string created;
    Command().DefaultFieldType = defaultFieldType;
    // A table source is copied as a table, by kind, schema and name. Any other source, such as a
    // query, has its structure's field types mapped to the target kind instead.
    if (auto* table = dynamic_cast<TTableSourceOptions*>(&source)) {
        created = Command().CreateTableLike(FSourceFactory.GetDBKind(), table->SchemaName(), table->TableName(),
                                            targetKind, container.SchemaName(), name);
    } else {
        TTableCreateHelper helper;
        helper.DefaultFieldType = defaultFieldType;
        helper.MapQueryFields(source.TableStruct().GetFieldTypeNames(), targetKind);
        created = Command().CreateTableFromFields(container.SchemaName(), name, helper.FieldTypes);
    }
    // Released only after the creation succeeded. If creation throws, the savepoint is left to its
    // destructor.
    step.Release();
    return created;
}

void TTableItemMapDestColumnOptions::SaveOrLoadFieldsMap(const std::string& sourceName)
{
    Translator.SourceOptions = &SourceSet->SourceOptions();
    Translator.DestOptions = &DestSet->DestOptions();
    if (TableCreated) {
        // A created table takes every source field and every destination field with auto-detected
        // formats. The resulting map text is stored under the source name for later saves.
        Translator.SourceOptions->SelectAll();
        Translator.DestOptions->ClearFields();
        Translator.DestOptions->AddAllFieldsAutoFormat();
        FieldsMaps.SetValue(sourceName, Translator.BuildText());
    } else {
        // An existing table applies the map stored for this source.
        Translator.ApplyText(FieldsMaps.Values(sourceName));
    }
}

void TTableItemMapDestColumnOptions::AfterRun()
{
    // The command exists only if some PrepareDestTable call created a table, so without one no
    // indexes are built.
    if (FCommand)
        FCommand->CreateIndexes();
}

std::string TTableItemMapDestColumnOptions::DestNameOf(int index) const
{
    // at() raises std::out_of_range for an index outside the items.
    return FItems.at(static_cast<std::size_t>(index)).DestName;
}
