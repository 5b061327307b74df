#include "util/UUserFolders.h"

#include "util/UExceptions.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>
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
    if (v && v[0] == '/')
        return v;
    return HomeFolder() + "/" + fallback;
}

// A value of user-dirs.dirs: "$HOME/x" or "/abs/x" in double quotes, as
// xdg-user-dirs-update writes it; anything else is not understood.
std::string UserDirsValue(const std::string& raw)
{
    if (raw.size() < 2 || raw.front() != '"' || raw.back() != '"')
        return {};
    std::string v = raw.substr(1, raw.size() - 2);
    if (v.rfind("$HOME/", 0) == 0)
        return HomeFolder() + v.substr(5);
    return !v.empty() && v[0] == '/' ? v : std::string();
}

} // namespace

std::string UserDocumentsFolder()
{
    const char* env = std::getenv("XDG_DOCUMENTS_DIR");
    if (env && env[0] == '/')
        return env;
    std::ifstream dirs(XdgFolder("XDG_CONFIG_HOME", ".config") + "/user-dirs.dirs");
    static constexpr std::string_view Key = "XDG_DOCUMENTS_DIR=";
    for (std::string line; std::getline(dirs, line);) {
        if (line.compare(0, Key.size(), Key) != 0)
            continue;
        std::string v = UserDirsValue(line.substr(Key.size()));
        if (!v.empty())
            return v;
    }
    return HomeFolder() + "/Documents";
}

std::string UserDataHome()
{
    return XdgFolder("XDG_DATA_HOME", ".local/share");
}
std::string UserConfigHome()
{
    return XdgFolder("XDG_CONFIG_HOME", ".config");
}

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
