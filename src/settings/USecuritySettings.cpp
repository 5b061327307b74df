/*
 * Holds the config.ini pass phrase process-wide; it starts as the default, so PassPhrase works
 * before Load.
 */
#include "settings/USecuritySettings.h"

#include "settings/UIniFile.h"

std::string TSecuritySettings::FPassPhrase = TSecuritySettings::DefaultPassPhrase;

void TSecuritySettings::Load(const TIniFile* config)
{
    // A missing config or an empty value both fall back to the default.
    FPassPhrase = config ? config->ReadString("Security", "PassPhrase", "") : "";
    if (FPassPhrase.empty())
        FPassPhrase = DefaultPassPhrase;
}

const std::string& TSecuritySettings::PassPhrase()
{
    return FPassPhrase;
}
