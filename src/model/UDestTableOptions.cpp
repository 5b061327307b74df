#include "model/UDestTableOptions.h"

#include "model/USessionFileReader.h"
#include "model/USessionFileWriter.h"

#include <iterator>

const char* const TDestTableOptions::ImportModes[4] = {"Append", "Replace", "Update", "Upsert"};

namespace {

int ModeNumber(const std::string& mode)
{
    for (int i = 0; i < static_cast<int>(std::size(TDestTableOptions::ImportModes)); ++i)
        if (mode == TDestTableOptions::ImportModes[i])
            return i;
    return -1;
}

} // namespace

bool TDestTableOptions::UsesUpdateKey(const std::string& mode)
{
    return mode == "Update" || mode == "Upsert";
}

void TDestTableOptions::SaveToFile(const std::string& fileName, const std::string& section)
{
    if (ImportMode.empty())
        ImportMode = "Replace";
    TSessionFileWriter w(fileName, section);
    w.WriteString("DestTable", DestTable);
    const int mode = ModeNumber(ImportMode);
    if (mode >= 0) {
        w.WriteInteger("LoadType", mode);
        if (UsesUpdateKey(ImportMode))
            w.WriteString("UpdateKey", UpdateKey);
    }
    w.WriteString("SaveToSqlFile", SaveToSqlFile);
    w.WriteString("SqlToSqlEncoding", SqlToSqlEncoding);
    w.Commit();
}

void TDestTableOptions::LoadFromFile(const std::string& fileName, const std::string& section)
{
    const TSessionFileReader r(fileName, section);
    DestTable = r.ReadStringOf({"DestTable", "Table"});
    const int mode = r.ReadInt("LoadType", 0);
    if (mode >= 0 && mode < static_cast<int>(std::size(ImportModes)))
        ImportMode = ImportModes[mode];
    UpdateKey = UsesUpdateKey(ImportMode) ? r.ReadString("UpdateKey") : std::string();
    SaveToSqlFile = r.ReadString("SaveToSqlFile");
    SqlToSqlEncoding = r.ReadString("SqlToSqlEncoding");
}

bool TDestTableOptions::IsSame(const TDataConvertModel& other) const
{
    const auto* o = dynamic_cast<const TDestTableOptions*>(&other);
    return o && DestTable == o->DestTable && ImportMode == o->ImportMode && UpdateKey == o->UpdateKey &&
           SaveToSqlFile == o->SaveToSqlFile && SqlToSqlEncoding == o->SqlToSqlEncoding;
}
