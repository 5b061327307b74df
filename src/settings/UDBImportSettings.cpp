/*
 * Holds the DBImport section's DefaultFieldType in a static string; without a config it is empty.
 */
#include "settings/UDBImportSettings.h"

#include "settings/UIniFile.h"

std::string TDBImportSettings::FDefaultFieldType;

void TDBImportSettings::Load(const TIniFile* config)
{
    FDefaultFieldType = config ? config->ReadString("DBImport", "DefaultFieldType", "") : "";
}

const std::string& TDBImportSettings::DefaultFieldType()
{
    return FDefaultFieldType;
}
