#pragma once

#include <string>

// The per-user data folder (XDG_DATA_HOME, default ~/.local/share) + "/" + name
// + "/", created when missing. Raises "Cannot create " + the quoted path.
std::string AppDataFolder(const std::string& name);

// XDG base folders, read on every call so that a run can be pointed elsewhere.
std::string UserDataHome();
std::string UserConfigHome();
// The user's documents folder: XDG_DOCUMENTS_DIR from the environment or from
// UserConfigHome()/user-dirs.dirs (the file xdg-user-dir reads), else
// ~/Documents. Read directly, so no child process is started.
std::string UserDocumentsFolder();
