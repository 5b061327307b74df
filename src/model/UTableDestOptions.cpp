/*
 * Describes one target table as a destination: its schema and table settings, its fields, and a
 * TDBTableStruct read from the target database. Saving writes the schema and table parts, then a
 * "DestFields" list of each field's name, type, format and NULL marker. Loading parses that whole
 * list before it replaces any field. PrepareConvert needs a table name; it refreshes the
 * structure, checks the update key and picks a writer: the SQL-file writer when a file name is
 * set, otherwise a database writer made on first use.
 */
#include "model/UTableDestOptions.h"

#include "dac/UConnection.h"
#include "db/UDBDictionary.h"
#include "db/UDBObjectFactory.h"
#include "engine/UDBConvertObjectFactory.h"
#include "engine/UDBTableStruct.h"
#include "engine/USqlWriter.h"
#include "engine/UUniDBWriter.h"
#include "log/ULog.h"
#include "model/UFieldEntryList.h"
#include "model/USessionFileReader.h"
#include "model/USessionFileWriter.h"
#include "util/UExceptions.h"
#include "util/UStrUtils.h"
#include "values/UTableDateFormatMatcher.h"

namespace {

// ";" unless the value has none; then the first of the older separators
// that occurs.
char FieldSeparatorOf(const std::string& value)
{
    // Example: "a;b" gives ';'. "a,b#c" gives ',' because ',' is tried before '#'. "abc" has no
    // separator and gives ';'.
    if (value.find(';') != std::string::npos)
        return ';';
    for (char c : {',', '#', '*'})
        if (value.find(c) != std::string::npos)
            return c;
    return ';';
}

// Exactly first, as the statement builder matches the key.
bool ContainsField(const TStringList& names, const std::string& name)
{
    // The loop tries a byte-for-byte match first; IndexOf then applies the list's own matching
    // rule as a fallback.
    for (const auto& n : names.Items())
        if (n == name)
            return true;
    return names.IndexOf(name) >= 0;
}

} // namespace

TTableDestOptions::TTableDestOptions(TDBObjectFactory& targetFactory)
    : FFactory(targetFactory), FStruct(std::make_unique<TDBTableStruct>())
{
    FStruct->SetFactory(&FFactory);
    // The matcher receives lambdas rather than the parser or the types, so it always reads the
    // current FStruct, which Refresh resets and refills. The lambdas capture this, and the matcher
    // is owned by this object.
    FDateMatcher = std::make_unique<TTableDateFormatMatcher>(
        [this] { return &FStruct->GetParser(); },
        [this](const std::string& name) { return FStruct->GetFieldType(name); });
    // Offline, the schema stays empty until a loaded file or a caller sets it.
    if (FFactory.GetConnection().Connected())
        SetSchema(FFactory.GetDictionary().GetDefaultSchema());
    // Named: a constructor reaches this class's own, whatever a subclass adds.
    TTableDestOptions::CreateWriters();
}

TTableDestOptions::~TTableDestOptions() = default;

void TTableDestOptions::SetSchema(const std::string& schema)
{
    // Both copies are set together because FTable keeps its own SchemaName for the pages.
    FSchema.DestSchema = schema;
    FTable.SchemaName = schema;
}

void TTableDestOptions::SaveToFile(const std::string& fileName, const std::string& section)
{
    FSchema.SaveToFile(fileName, section);
    FTable.SaveToFile(fileName, section);
    std::vector<TFieldEntryList::TEntry> entries;
    for (int i = 0; i < FieldCount(); ++i) {
        const std::string name = FieldName(i);
        // The structure's type wins. The type loaded from the file is only a fallback, so a
        // session read without a database writes its types back rather than empty ones.
        std::string type = FStruct->FieldDBTypes.Values(name);
        if (type.empty())
            type = FLoadedDBTypes.Values(name);
        entries.push_back({name, type, FieldFormat(i), FieldNullIf(i)});
    }
    TSessionFileWriter w(fileName, section);
    w.WriteString("DestFields", TFieldEntryList::Join(entries));
    w.Commit();
}

void TTableDestOptions::LoadFromFile(const TSessionFileReader& file)
{
    FSchema.LoadFromFile(file);
    FTable.LoadFromFile(file);
    FTable.SchemaName = FSchema.DestSchema;
    const std::string value = file.ReadStringOf({"DestFields", "Fields"});
    // A missing or empty field list leaves the current fields and FLoadedDBTypes untouched.
    if (value.empty())
        return;
    const auto entries = TFieldEntryList::Split(value, FieldSeparatorOf(value));
    // Parse everything before changing anything, so a bad entry leaves the
    // fields as they were.
    std::vector<TDestItemInfo> fields;
    TStringList types;
    for (const auto& parts : entries) {
        if (parts.size() < 3)
            throw EConvertError("TTableDestOptions.LoadFromFile, Parse Fields Error.");
        TDestItemInfo info;
        info.FieldName = parts[0];
        types.SetValue(parts[0], parts[1]);
        // Three parts are name, type and NULL marker; four are name, type, format and NULL marker.
        // Example: {"ID","int","N/A"} gives NullIf "N/A" and no format. Any part after the fourth
        // is ignored.
        if (parts.size() == 3) {
            info.NullIf = parts[2];
        } else {
            info.Format = parts[2];
            info.NullIf = parts[3];
        }
        fields.push_back(std::move(info));
    }
    // The fields are replaced only here, all at once, after every entry has parsed.
    ClearFields();
    for (const auto& info : fields)
        AddField(info);
    FLoadedDBTypes = std::move(types);
}

bool TTableDestOptions::IsSame(const TDataConvertModel& other) const
{
    const auto* o = dynamic_cast<const TTableDestOptions*>(&other);
    // Equal only when both objects are table destinations and the shared settings, the schema part
    // and the table part all match. FLoadedDBTypes is not compared.
    return o && TDestOptions::IsSame(other) && FSchema.IsSame(o->FSchema) && FTable.IsSame(o->FTable);
}

void TTableDestOptions::Refresh()
{
    // Reset comes first, so a blank table name leaves an empty structure instead of the previous
    // table's.
    FStruct->Reset();
    if (Trim(Table()).empty())
        return;
    FStruct->SchemaName = Schema();
    FStruct->TableName = Table();
    FStruct->ImportMode = ImportMode();
    FStruct->UpdateKey = UpdateKey();
    FStruct->FillStruct();
    // Without listed fields, the structure keeps every field FillStruct read. With them, its
    // names, date formats and NULL markers follow the list.
    if (FieldCount() > 0) {
        FStruct->SetFieldNames(FieldNames());
        FStruct->DateFormats = Formats();
        FStruct->NullMarkers = NullMarkers();
    }
}

std::string TTableDestOptions::GetDescription() const
{
    std::string text = TDestOptions::GetDescription();
    text += "\r\nDest Field Type:";
    for (const auto& line : FStruct->GetFieldTypeNames().Items())
        text += "\r\n" + line;
    text += "\r\nDest All Field DB Type:";
    for (const auto& name : FStruct->FetchedFieldNames.Items())
        text += "\r\n" + name + "=" + FStruct->FieldDBTypes.Values(name);
    return text;
}

void TTableDestOptions::CreateWriters()
{
    FSqlWriter = std::make_unique<TSqlWriter>();
}

void TTableDestOptions::DestroyWriters()
{
    TDestOptions::DestroyWriters();
    FDBWriter.reset();
    FSqlWriter.reset();
}

void TTableDestOptions::SelectWriter()
{
    // A SQL file name takes precedence. The SQL writer is remade if DestroyWriters dropped it.
    if (!SqlFileName().empty()) {
        if (!FSqlWriter)
            CreateWriters();
        FSqlWriter->SetFileName(SqlFileName());
        FSqlWriter->SetEncoding(SqlFileEncoding());
        FSqlWriter->SetTableStruct(FStruct.get());
        FCurrentWriter = FSqlWriter.get();
        return;
    }
    if (!FDBWriter) {
        // Made on first database use only, from a convert factory bound to the target connection.
        TDBConvertObjectFactory convert;
        convert.SetConnection(&FFactory.GetConnection());
        FDBWriter = convert.NewWriter();
    }
    FDBWriter->SetTableStruct(FStruct.get());
    FCurrentWriter = FDBWriter.get();
}

std::string TTableDestOptions::GetDestName() const
{
    const std::string schema = Trim(Schema());
    // Example: database "Sales", schema "dbo" and table "Orders" give "DB: Sales, Table:
    // dbo.Orders". An empty schema drops the prefix and the dot.
    return "DB: " + Trim(FFactory.GetConnection().Database) + ", Table: " + (schema.empty() ? "" : schema + ".") +
           Trim(Table());
}

std::string TTableDestOptions::GetItemName() const
{
    return Trim(Table());
}

void TTableDestOptions::AddAllFieldsAutoFormat()
{
    // Adds every field the structure holds, so the structure must already have been filled by
    // Refresh.
    for (const auto& name : FStruct->FieldNames.Items())
        AddFieldAutoFormat({name, "auto detect", "", false});
}

void TTableDestOptions::CheckUpdateKey() const
{
    const std::string& mode = ImportMode();
    if (!TDestTableOptions::UsesUpdateKey(mode))
        return;
    const std::string table = (Trim(Schema()).empty() ? "" : Trim(Schema()) + ".") + Trim(Table());
    // The empty key is checked first, so its message names a missing key rather than an unknown
    // field.
    if (Trim(UpdateKey()).empty())
        throw ETabrelayError("The import mode " + mode + " of table " + table +
                             " needs an update key; without one every row of the table would be overwritten");
    if (!ContainsField(FStruct->FieldNames, UpdateKey()))
        throw ETabrelayError(
            "The update key " + UpdateKey() + " of table " + table +
            " is not among the fields written; without it every row of the table would be overwritten");
}

void TTableDestOptions::PrepareConvert()
{
    if (Trim(Table()).empty())
        throw ETabrelayError("The session names no target table: its key DestTable is missing or empty; "
                             "write there the name of the table to load.");
    // Refresh must come before CheckUpdateKey, which reads FStruct->FieldNames. The writer is
    // selected last so it receives the refreshed structure.
    Refresh();
    CheckUpdateKey();
    SelectWriter();
    // An empty mode inserts, as "Append" does.
    std::string mode = ImportMode().empty() ? "Append" : ImportMode();
    if (TDestTableOptions::UsesUpdateKey(mode))
        mode += ", update key: " + UpdateKey();
    // Example: mode "Update" with key "ID" logs "Import mode: Update, update key: ID".
    TLog::GetLogger("cmdline").Info("Import mode: " + mode);
}

TStringList TTableDestOptions::AllFieldNames() const
{
    return FStruct->FetchedFieldNames;
}

TStringList TTableDestOptions::FieldDBTypes() const
{
    return FStruct->FieldDBTypes;
}

const TDateFormatMatcher* TTableDestOptions::DateMatcher() const
{
    return FDateMatcher.get();
}
