/*
 * Saves, loads and compares only the source table name. Loading accepts the key "SourceTable" or
 * "Table", and comparison ignores SchemaName and ShowViews.
 */
#include "model/USourceTableOptions.h"

#include "model/USessionFileReader.h"
#include "model/USessionFileWriter.h"

void TSourceTableOptions::SaveToFile(const std::string& fileName, const std::string& section)
{
    TSessionFileWriter w(fileName, section);
    w.WriteString("SourceTable", SourceTable);
    w.Commit();
}

void TSourceTableOptions::LoadFromFile(const TSessionFileReader& file)
{
    SourceTable = file.ReadStringOf({"SourceTable", "Table"});
}

bool TSourceTableOptions::IsSame(const TDataConvertModel& other) const
{
    const auto* o = dynamic_cast<const TSourceTableOptions*>(&other);
    return o && SourceTable == o->SourceTable;
}
