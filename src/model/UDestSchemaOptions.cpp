/*
 * Saves the target schema name under DestSchema, reads it from DestSchema or the older Schema key,
 * and compares the names exactly.
 */
#include "model/UDestSchemaOptions.h"

#include "model/USessionFileReader.h"
#include "model/USessionFileWriter.h"

void TDestSchemaOptions::SaveToFile(const std::string& fileName, const std::string& section)
{
    TSessionFileWriter w(fileName, section);
    w.WriteString("DestSchema", DestSchema);
    w.Commit();
}

void TDestSchemaOptions::LoadFromFile(const TSessionFileReader& file)
{
    DestSchema = file.ReadStringOf({"DestSchema", "Schema"});
}

bool TDestSchemaOptions::IsSame(const TDataConvertModel& other) const
{
    const auto* o = dynamic_cast<const TDestSchemaOptions*>(&other);
    return o && DestSchema == o->DestSchema;
}
