/*
 * Reads a source table. It wraps a schema part and a table part, and the setters and loading keep
 * the table part's copies of the schema and the views flag in step. It builds the select statement
 * from the selected column names and the qualified name given by the kind's helper. It also
 * configures the reader for data or samples and fills the table structure from the dictionary.
 */
#include "model/UTableSourceOptions.h"

#include "db/UDBDictionary.h"
#include "db/UDBHelper.h"
#include "db/UDBObjectFactory.h"
#include "engine/UDBReader.h"
#include "engine/UDBTableStruct.h"
#include "model/USessionFileReader.h"
#include "util/UExceptions.h"
#include "util/UStrUtils.h"

TTableSourceOptions::TTableSourceOptions(TDBObjectFactory& factory)
    : TSourceOptions(factory), FSchema(factory), FHelper(NewDBHelper(factory.GetDBKind()))
{
    // Copies the schema the schema part chose at construction, which is empty offline.
    FTable.SchemaName = FSchema.SourceSchema;
}

TTableSourceOptions::~TTableSourceOptions() = default;

void TTableSourceOptions::SaveToFile(const std::string& fileName, const std::string& section)
{
    TSourceOptions::SaveToFile(fileName, section);
    FSchema.SaveToFile(fileName, section);
    FTable.SaveToFile(fileName, section);
}

void TTableSourceOptions::LoadFromFile(const TSessionFileReader& r)
{
    TSourceOptions::LoadFromFile(r);
    FSchema.LoadFromFile(r);
    FTable.LoadFromFile(r);
    // Goes through SetTableName so that the item name and title follow the loaded table.
    SetTableName(FTable.SourceTable);
    FTable.SchemaName = FSchema.SourceSchema;
    FTable.ShowViews = FSchema.ShowViews;
    // Sections of the unload kind kept their columns as comma text.
    if (LowerCase(r.Section()) == "unload" && SelectedNames().Empty()) {
        const std::string fields = r.ReadStringOf({"SelectedFields", "UnloadFields"});
        TStringList names;
        if (!fields.empty()) {
            std::size_t pos = 0;
            for (std::size_t end; (end = fields.find(',', pos)) != std::string::npos; pos = end + 1)
                names.Add(ReplaceAll(fields.substr(pos, end - pos), "\"", ""));
            // The piece after the last comma is always added, so a trailing comma yields an empty
            // last name.
            names.Add(ReplaceAll(fields.substr(pos), "\"", ""));
        }
        SetSelectedNames(names);
    }
}

bool TTableSourceOptions::IsSame(const TDataConvertModel& other) const
{
    const auto* o = dynamic_cast<const TTableSourceOptions*>(&other);
    // IsSameBesidesItem leaves out the table part, so callers can compare the settings shared by
    // every item of a set.
    return o && IsSameBesidesItem(*o) && FTable.IsSame(o->FTable);
}

bool TTableSourceOptions::IsSameBesidesItem(const TSourceOptions& other) const
{
    const auto* o = dynamic_cast<const TTableSourceOptions*>(&other);
    return o && TSourceOptions::IsSame(other) && FSchema.IsSame(o->FSchema);
}

std::string TTableSourceOptions::GetDescription() const
{
    std::string text = TSourceOptions::GetDescription() + FieldTypeLines();
    // Without an existing structure, only the base description and the field type lines are
    // returned.
    const TTableStruct* structure = ExistingTableStruct();
    if (!structure)
        return text;
    text += "\r\nSource Field DB Type:";
    for (const auto& name : structure->FieldNames.Items())
        text += "\r\n" + name + "=" + structure->FieldDBTypes.Values(name);
    return text;
}

std::string TTableSourceOptions::QualifiedTableName() const
{
    if (Trim(TableName()).empty())
        throw ETabrelayError("The session names no source table: its key SourceTable is missing or empty; "
                             "write there the name of the table to read.");
    return FHelper->GetQualifiedName(SchemaName(), TableName());
}

std::string TTableSourceOptions::BuildSelectSql() const
{
    // Example: selected columns A and B of table T give "select " followed by A and B quoted and
    // joined by the kind's helper, then " from " and the qualified T.
    return "select " + FHelper->JoinQuotedNames(SelectedNames()) + " from " + QualifiedTableName();
}

void TTableSourceOptions::ConfigReader(const std::string& statement)
{
    TDBReader& reader = Reader();
    reader.SourceKind = "Table";
    reader.SchemaName = SchemaName();
    reader.TableName = TableName();
    reader.Statement = statement;
}

void TTableSourceOptions::ConfigDataReader()
{
    ConfigReader(BuildSelectSql());
}

void TTableSourceOptions::ConfigSampleReader()
{
    // Samples read every column, whatever is selected.
    ConfigReader("select * from " + QualifiedTableName());
}

void TTableSourceOptions::UpdateStructFields()
{
    TTableStruct& structure = TableStruct();
    structure.Reset();
    structure.SchemaName = SchemaName();
    structure.TableName = TableName();
    // Only a database structure is filled from the dictionary; any other kind keeps just the names
    // set above.
    if (auto* db = dynamic_cast<TDBTableStruct*>(&structure))
        db->FillStruct();
    // With origin columns present, the selected names narrow the structure's fields.
    if (OriginColumnCount() > 0)
        structure.SetFieldNames(SelectedIndexNames());
}

std::string TTableSourceOptions::GetSourceName() const
{
    const std::string schema = Trim(SchemaName());
    std::string name = "DB: " + Trim(Factory().GetDictionary().GetDatabaseName()) + ", Table: ";
    if (!schema.empty())
        name += schema + ".";
    return name + Trim(TableName());
}

std::string TTableSourceOptions::GetItemName() const
{
    return Trim(TableName());
}

void TTableSourceOptions::SetSchemaName(const std::string& schema)
{
    FSchema.SourceSchema = schema;
    FTable.SchemaName = schema;
}

void TTableSourceOptions::SetTableName(const std::string& table)
{
    FTable.SourceTable = table;
    SetItemNameAndTitle(table);
}

void TTableSourceOptions::SetShowViews(bool showViews)
{
    FSchema.ShowViews = showViews;
    FTable.ShowViews = showViews;
}
