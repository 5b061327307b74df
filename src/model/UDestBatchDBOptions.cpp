#include "model/UDestBatchDBOptions.h"

#include "model/USessionFileReader.h"
#include "model/USessionFileWriter.h"

void TDestBatchDBOptions::SaveToFile(const std::string& fileName, const std::string& section)
{
    TSessionFileWriter w(fileName, section);
    w.WriteString("LoadType", ImportMode);
    w.Commit();
}

void TDestBatchDBOptions::LoadFromFile(const std::string& fileName, const std::string& section)
{
    ImportMode = TSessionFileReader(fileName, section).ReadString("LoadType");
    // The numbers of older files count the other way round from a table's.
    if (ImportMode == "0")
        ImportMode = "Replace";
    else if (ImportMode == "1")
        ImportMode = "Append";
}

bool TDestBatchDBOptions::IsSame(const TDataConvertModel& other) const
{
    const auto* o = dynamic_cast<const TDestBatchDBOptions*>(&other);
    return o && ImportMode == o->ImportMode;
}
