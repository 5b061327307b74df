/*
 * Persists a schema set's import mode under LoadType. It is saved as its word and read from the
 * word or from an older file's number, and two objects are the same only when their words match.
 */
#include "model/UDestBatchDBOptions.h"

#include "model/USessionFileReader.h"
#include "model/USessionFileWriter.h"

void TDestBatchDBOptions::SaveToFile(const std::string& fileName, const std::string& section)
{
    TSessionFileWriter w(fileName, section);
    w.WriteString("LoadType", ImportMode);
    w.Commit();
}

namespace {

// The numbers of older files count the other way round from a table's.
const TSessionFileReader::TChoice LoadTypes[] = {
    {"Replace", "Replace"}, {"Append", "Append"}, {"Struct Only", "Struct Only"}, {"0", "Replace"}, {"1", "Append"},
};

} // namespace

void TDestBatchDBOptions::LoadFromFile(const TSessionFileReader& file)
{
    // The empty default leaves the mode empty when the file has no LoadType.
    ImportMode = file.ReadChoice("LoadType", LoadTypes, "");
}

bool TDestBatchDBOptions::IsSame(const TDataConvertModel& other) const
{
    const auto* o = dynamic_cast<const TDestBatchDBOptions*>(&other);
    return o && ImportMode == o->ImportMode;
}
