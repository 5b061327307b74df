#include "app/UStartUp.h"

#include "app/UAppSettings.h"
#include "db/UDBObjectFactory.h"
#include "log/UDebugHelper.h"
#include "log/ULog.h"
#include "settings/UDBImportSettings.h"
#include "settings/UDBReadSettings.h"
#include "settings/UErrorReportSettings.h"
#include "settings/UHelpSettings.h"
#include "settings/UIniFile.h"
#include "settings/UOracleSettings.h"
#include "settings/USecuritySettings.h"
#include "util/UUserFolders.h"

#include <memory>
#include <sys/stat.h>

namespace {

// A missing or unreadable config.ini leaves every setting at its default.
void LoadConfigSettings()
{
    std::unique_ptr<TIniFile> config;
    std::string path = ConfigIniPath();
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        try {
            config = std::make_unique<TIniFile>(path);
        } catch (const std::exception& e) {
            TLog::Global().Warn(std::string("config.ini ignored: ") + e.what());
        }
    }
    TDBImportSettings::Load(config.get());
    TDBReadSettings::Load(config.get());
    TOracleSettings::Load(config.get());
    TSecuritySettings::Load(config.get());
    THelpSettings::Load(config.get());
    TErrorReportSettings::Load(config.get());
}

} // namespace

std::string ConfigIniPath()
{
    return AppDataFolder("Tabrelay") + "config.ini";
}

void StartUpProcess()
{
    TDebugHelper::DebugLog();
    LoadConfigSettings();
    TAppSettings::Load();
    TDBObjectFactory::RegisterKindClasses();
}
