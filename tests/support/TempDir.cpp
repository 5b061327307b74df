/*
 * Scoped helpers for tests: a private temporary folder, an environment variable that is set and
 * then restored, and whole-file reads and writes that throw std::runtime_error when the file
 * cannot be opened. TIsolatedHome combines the first two. Its folder is made first, then
 * XDG_DATA_HOME and XDG_CONFIG_HOME point into it, and on destruction the variables come back
 * before the folder is removed.
 */
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

TTempDir::TTempDir()
{
    // mkdtemp replaces the six X's in place, so the buffer must be writable and keep its length.
    std::string pattern = "/tmp/tabrelay-test-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    FPath = pattern;
}

TTempDir::~TTempDir()
{
    std::error_code ec;
    // Owner permissions are added first so that folders a test made unreadable can still be
    // removed. Errors go into ec, so the destructor never throws.
    std::filesystem::permissions(FPath, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(FPath, ec);
}

TScopedEnv::TScopedEnv(std::string name, const char* value) : FName(std::move(name))
{
    // Only a variable that was set is restored; one that was absent is unset again by the
    // destructor.
    if (const char* old = std::getenv(FName.c_str())) {
        FHad = true;
        FOld = old;
    }
    if (value)
        ::setenv(FName.c_str(), value, 1);
    else
        ::unsetenv(FName.c_str());
}

TScopedEnv::~TScopedEnv()
{
    if (FHad)
        ::setenv(FName.c_str(), FOld.c_str(), 1);
    else
        ::unsetenv(FName.c_str());
}

TIsolatedHome::TIsolatedHome()
    : FData("XDG_DATA_HOME", FDir.File("data").c_str()), FConfig("XDG_CONFIG_HOME", FDir.File("config").c_str())
{
}

std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteWholeFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        throw std::runtime_error("cannot write " + path);
    out << text;
}
