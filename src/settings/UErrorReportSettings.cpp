/*
 * Reads the trimmed report address and the timeout from config. A missing config gives an empty
 * address, and a timeout outside 1 to 600, such as 0 or 900, becomes the default.
 */
#include "settings/UErrorReportSettings.h"

#include "settings/UIniFile.h"
#include "util/UStrUtils.h"

std::string TErrorReportSettings::FUrl;
int TErrorReportSettings::FTimeout = TErrorReportSettings::DefaultTimeout;

void TErrorReportSettings::Load(const TIniFile* config)
{
    FUrl = config ? Trim(config->ReadString("ErrorReport", "Url", "")) : "";
    const auto timeout = config ? config->ReadInteger("ErrorReport", "Timeout", DefaultTimeout) : DefaultTimeout;
    FTimeout = timeout >= 1 && timeout <= 600 ? static_cast<int>(timeout) : DefaultTimeout;
}
