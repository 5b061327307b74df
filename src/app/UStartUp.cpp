/*
 * Reads config.ini once, at process start, into file-local state. The first candidate that is a
 * regular file is opened and its run settings are parsed, then each settings class loads its part
 * from it, or from no file at all. ConfigIniInUse, ConfigIniPath and ConfiguredRunSettings then
 * answer from this state, so they show what StartUpProcess loaded.
 */
#include "app/UStartUp.h"

#include "app/UAppSettings.h"
#include "dac/UUniProviders.h"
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

// Run settings as read at start: the defaults when no file was read or one of its values was
// refused.
TRunSettings Configured;
// The file the settings came from; empty for the built-in defaults.
std::string ConfiguredFile;
// Why config.ini's run settings were refused; empty when they were not.
std::string ConfiguredError;

// A missing or unreadable config.ini leaves every setting at its default.
void LoadConfigSettings()
{
    std::unique_ptr<TIniFile> config;
    ConfiguredFile = FindConfigIni(ConfigIniCandidates());
    if (!ConfiguredFile.empty()) {
        try {
            config = std::make_unique<TIniFile>(ConfiguredFile);
            TLog::Global().Info("Settings from " + ConfiguredFile);
        } catch (const std::exception& e) {
            TLog::Global().Warn(std::string("config.ini ignored: ") + e.what());
            // A file that cannot be opened counts as none: ConfigIniInUse becomes empty, and every
            // Load below gets a null file.
            ConfiguredFile.clear();
        }
    }
    // Told when a run starts, which is where its log says why it stopped.
    ConfiguredError.clear();
    try {
        Configured = TRunSettings::Read(config.get());
    } catch (const std::exception& e) {
        // One refused value resets all run settings to defaults. The reason is kept so that it can
        // be raised when asked for.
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
    // Raises on every call while a refusal is kept, so a caller never receives the defaults that
    // stood in for refused settings.
    if (!ConfiguredError.empty())
        throw ETabrelayError(ConfiguredError);
    return Configured;
}

std::vector<std::string> ConfigIniCandidates(const std::string& systemFolder)
{
    return {UserConfigHome() + "/tabrelay/config.ini", UserDataHome() + "/Tabrelay/config.ini",
            systemFolder + "/config.ini"};
}

std::string FindConfigIni(const std::vector<std::string>& candidates)
{
    for (const std::string& path : candidates) {
        struct stat st {};
        // A directory, or a link whose target is missing, makes stat fail or the check false, so
        // the search moves on to the next candidate.
        if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            return path;
    }
    return {};
}

const std::string& ConfigIniInUse()
{
    return ConfiguredFile;
}

std::string ConfigIniPath()
{
    // With no file read, this is the first candidate, the user's config place.
    return ConfiguredFile.empty() ? ConfigIniCandidates().front() : ConfiguredFile;
}

void StartUpProcess()
{
    TDebugHelper::DebugLog();
    LoadConfigSettings();
    TAppSettings::Load();
    RegisterUniProviders();
}
