#include "app/UStartUp.h"

#include "app/UAppSettings.h"
#include "dac/UUniProviders.h"
#include "db/UDBObjectFactory.h"
#include "log/UDebugHelper.h"
#include "log/ULog.h"
#include "settings/UDBReadSettings.h"
#include "settings/UErrorReportSettings.h"
#include "settings/UHelpSettings.h"
#include "settings/UIniFile.h"
#include "settings/UOracleSettings.h"
#include "settings/USecuritySettings.h"
#include "util/UExceptions.h"
#include "util/UUserFolders.h"

#include <memory>
#include <sys/stat.h>

namespace {

TRunSettings Configured;
// Why config.ini's run settings were refused; empty when they were not.
std::string ConfiguredError;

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
    // Told when a run starts, which is where its log says why it stopped.
    ConfiguredError.clear();
    try {
        Configured = TRunSettings::Read(config.get());
    } catch (const std::exception& e) {
        Configured = TRunSettings();
        ConfiguredError = e.what();
    }
    TDBReadSettings::Load(config.get());
    TOracleSettings::Load(config.get());
    TSecuritySettings::Load(config.get());
    THelpSettings::Load(config.get());
    TErrorReportSettings::Load(config.get());
}

} // namespace

const TRunSettings& ConfiguredRunSettings()
{
    if (!ConfiguredError.empty())
        throw ETabrelayError(ConfiguredError);
    return Configured;
}

std::string ConfigIniPath()
{
    return AppDataFolder("Tabrelay") + "config.ini";
}

void StartUpProcess()
{
    TDebugHelper::DebugLog();
    LoadConfigSettings();
    TAppSettings::Load();
    RegisterUniProviders();
}
