#pragma once

#include <string>

// A private folder under /tmp, removed with everything in it at the end.
class TTempDir {
public:
    TTempDir();
    ~TTempDir();
    TTempDir(const TTempDir&) = delete;
    TTempDir& operator=(const TTempDir&) = delete;

    const std::string& Path() const { return FPath; }
    std::string File(const std::string& name) const { return FPath + "/" + name; }

private:
    std::string FPath;
};

// Sets an environment variable (or unsets it for nullptr) and restores it.
class TScopedEnv {
public:
    TScopedEnv(std::string name, const char* value);
    ~TScopedEnv();
    TScopedEnv(const TScopedEnv&) = delete;
    TScopedEnv& operator=(const TScopedEnv&) = delete;

private:
    std::string FName;
    bool FHad = false;
    std::string FOld;
};

// Points the per-user folders (data, config) into a fresh temporary folder
// so that a test never reads or writes the real user's files.
class TIsolatedHome {
public:
    TIsolatedHome();
    std::string DataHome() const { return FDir.File("data"); }
    std::string ConfigHome() const { return FDir.File("config"); }
    const TTempDir& Dir() const { return FDir; }

private:
    TTempDir FDir;
    TScopedEnv FData;
    TScopedEnv FConfig;
};

std::string ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::string& text);
