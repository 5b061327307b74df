/*
 * Reads both Help values trimmed, so a value of only spaces counts as not configured; without a
 * config both are empty.
 */
#include "settings/UHelpSettings.h"

#include "settings/UIniFile.h"
#include "util/UStrUtils.h"

std::string THelpSettings::FHomepage;
std::string THelpSettings::FSupportEmail;

void THelpSettings::Load(const TIniFile* config)
{
    FHomepage = config ? Trim(config->ReadString("Help", "Homepage", "")) : "";
    FSupportEmail = config ? Trim(config->ReadString("Help", "SupportEmail", "")) : "";
}
