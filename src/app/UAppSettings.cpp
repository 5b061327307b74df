/*
 * Load and Save keep ShowLaunch inverted as "NotShowLaunch"; an unreadable value loads as offered.
 */
#include "app/UAppSettings.h"

#include "settings/URegistry.h"
#include "util/UStrUtils.h"

bool TAppSettings::ShowLaunch = true;

void TAppSettings::Load()
{
    ShowLaunch = !StrToBoolDef(ReadRegString(RegKey, "NotShowLaunch"), false);
}

void TAppSettings::Save()
{
    WriteRegString(RegKey, "NotShowLaunch", BoolToStr(!ShowLaunch));
}
