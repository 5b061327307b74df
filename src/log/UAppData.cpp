#include "log/UAppData.h"

#include "util/UExceptions.h"

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

namespace {

std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    return home && *home ? home : "/tmp";
}

// An XDG variable is used only when it holds an absolute path, as the
// base-directory rules demand.
std::string XdgFolder(const char* variable, const char* fallback)
{
    const char* v = std::getenv(variable);
    if (v && v[0] == '/') return v;
    return HomeFolder() + "/" + fallback;
}

} // namespace

std::string UserDataHome() { return XdgFolder("XDG_DATA_HOME", ".local/share"); }
std::string UserConfigHome() { return XdgFolder("XDG_CONFIG_HOME", ".config"); }

std::string AppDataFolder(const std::string& name)
{
    std::string folder = UserDataHome() + "/" + name;
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        // The base folder is often missing on a fresh account, so create it too.
        std::error_code ignored;
        std::filesystem::create_directories(UserDataHome(), ignored);
        ::mkdir(folder.c_str(), 0700);
        if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
            throw ETabrelayError("Cannot create \"" + folder + "\"");
    }
    return folder + "/";
}

std::string ExceptionLogPath(const std::string& name)
{
    return AppDataFolder(name) + "exception.log";
}
