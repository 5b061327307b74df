/*
 * Holds the source schema and the views flag, and saves and loads them under "SourceSchema" and
 * "ShowViews". It also keeps a table list, which ReadTableList rebuilds after construction, after
 * loading and on Refresh. Every database access first checks Online, so an offline object keeps an
 * empty list.
 */
#include "model/USourceSchemaOptions.h"

#include "dac/UConnection.h"
#include "db/UDBDictionary.h"
#include "db/UDBObjectFactory.h"
#include "model/USessionFileReader.h"
#include "model/USessionFileWriter.h"

TSourceSchemaOptions::TSourceSchemaOptions(TDBObjectFactory& factory) : FFactory(factory)
{
    if (!Online())
        return;
    TDBDictionary& dictionary = FFactory.GetDictionary();
    SourceSchema = dictionary.CurrentSchema.empty() ? dictionary.GetDefaultSchema() : dictionary.CurrentSchema;
    ReadTableList();
}

bool TSourceSchemaOptions::Online() const
{
    return FFactory.GetConnection().Connected();
}

void TSourceSchemaOptions::SaveToFile(const std::string& fileName, const std::string& section)
{
    TSessionFileWriter w(fileName, section);
    w.WriteString("SourceSchema", SourceSchema);
    w.WriteBool("ShowViews", ShowViews);
    w.Commit();
}

void TSourceSchemaOptions::LoadFromFile(const TSessionFileReader& r)
{
    // Reads the schema from either of the two listed keys, so files that use "Schema" still load.
    SourceSchema = r.ReadStringOf({"SourceSchema", "Schema"});
    ShowViews = r.ReadBool("ShowViews", false);
    ReadTableList();
}

bool TSourceSchemaOptions::IsSame(const TDataConvertModel& other) const
{
    const auto* o = dynamic_cast<const TSourceSchemaOptions*>(&other);
    return o && SourceSchema == o->SourceSchema && ShowViews == o->ShowViews;
}

void TSourceSchemaOptions::ReadTableList()
{
    // Cleared before the Online check, so an offline call or a schema change leaves no tables from
    // the previous schema.
    FTables.Clear();
    if (!Online())
        return;
    TDBDictionary& dictionary = FFactory.GetDictionary();
    // Views are appended after the tables, so with ShowViews the list holds the schema's tables
    // first and then its views.
    FTables = dictionary.GetTables(SourceSchema);
    if (ShowViews) {
        const TStringList views = dictionary.GetViews(SourceSchema);
        for (const auto& view : views.Items())
            FTables.Add(view);
    }
}
