/*
 * Saves, loads and compares the source query text under the "Sql" key. Comparison trims both texts
 * and then applies the reader's saved-value rule, so only the text as it would be stored counts.
 */
#include "model/USourceQueryOptions.h"

#include "model/USessionFileReader.h"
#include "model/USessionFileWriter.h"
#include "util/UStrUtils.h"

void TSourceQueryOptions::SaveToFile(const std::string& fileName, const std::string& section)
{
    TSessionFileWriter w(fileName, section);
    w.WriteString("Sql", Sql);
    w.Commit();
}

void TSourceQueryOptions::LoadFromFile(const TSessionFileReader& file)
{
    Sql = file.ReadString("Sql");
}

bool TSourceQueryOptions::IsSame(const TDataConvertModel& other) const
{
    const auto* o = dynamic_cast<const TSourceQueryOptions*>(&other);
    return o && TSessionFileReader::SameSavedValue(Trim(Sql), Trim(o->Sql));
}
