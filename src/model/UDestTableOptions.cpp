/*
 * Persists one target table's settings. The import mode is saved as its position in LoadTypes, and
 * reading accepts both the number and the word. The update key is written and read only with
 * Update or Upsert, so what is saved is what loading expects.
 */
#include "model/UDestTableOptions.h"

#include "model/USessionFileReader.h"
#include "model/USessionFileWriter.h"

namespace {

// The modes in the order of their saved numbers: the positions in the
// window's list.
const TSessionFileReader::TChoice LoadTypes[] = {
    {"0", "Append"},      {"1", "Replace"},       {"2", "Update"},      {"3", "Upsert"},
    {"Append", "Append"}, {"Replace", "Replace"}, {"Update", "Update"}, {"Upsert", "Upsert"},
};
// Only the first four entries count for saving, and their index is the saved number: "Update" is
// entry 2 and saves 2.
constexpr int NumberedModes = 4;

int ModeNumber(const std::string& mode)
{
    for (int i = 0; i < NumberedModes; ++i)
        if (mode == LoadTypes[i].Value)
            return i;
    // Gives -1 for a word without a number, such as "Struct Only".
    return -1;
}

} // namespace

bool TDestTableOptions::UsesUpdateKey(const std::string& mode)
{
    return mode == "Update" || mode == "Upsert";
}

void TDestTableOptions::SaveToFile(const std::string& fileName, const std::string& section)
{
    // This sets the field itself, so an object with an empty mode holds "Replace" after saving and
    // compares equal to a copy loaded from that file.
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

void TDestTableOptions::LoadFromFile(const TSessionFileReader& r)
{
    DestTable = r.ReadStringOf({"DestTable", "Table"});
    ImportMode = r.ReadChoice("LoadType", LoadTypes, "Append");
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
