/*
 * Implements the per-user store on one ini file: every write takes an exclusive flock on a sibling
 * ".lock" file, reopens the store, changes it and saves it, narrowing the file to the owner first.
 * Reads open the file without the lock. Binary values are stored as text behind a "hex:" prefix.
 */
#include "settings/URegistry.h"

#include "settings/UIniFile.h"
#include "util/UExceptions.h"
#include "util/UHex.h"
#include "util/UStrUtils.h"
#include "util/UUniqueFd.h"
#include "util/UUserFolders.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>

namespace {

constexpr const char* BinaryPrefix = "hex:";

// Holds an exclusive lock on the store for one read-modify-write.
class TStoreLock {
public:
    // Creates the store's folder first so the lock file can be opened; a folder error is ignored
    // here and surfaces as the open failure.
    TStoreLock()
    {
        std::string folder = UserConfigHome() + "/Kestrova";
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        std::string lockFile = RegistryFilePath() + ".lock";
        FFd = TUniqueFd(::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
        if (!FFd)
            throw EInOutError("Cannot open the settings store \"" + lockFile + "\": " + std::strerror(errno));
        // Retries only when a signal interrupts the wait.
        while (::flock(FFd.Get(), LOCK_EX) != 0 && errno == EINTR) {
        }
    }

private:
    // Closing it releases the lock.
    TUniqueFd FFd;
};

TIniFile OpenStore()
{
    // The create mode applies when the save creates the file, so a new store starts private.
    TIniFile ini(RegistryFilePath());
    ini.SetCreateMode(0600);
    return ini;
}

// A rewrite keeps the file's mode; a store made readable to others (by hand,
// or by an older version) is narrowed before it holds a password again.
void SaveStore(const TIniFile& ini)
{
    TIniFile::NarrowToOwner(RegistryFilePath());
    ini.UpdateFile();
}

} // namespace

std::string RegistryFilePath()
{
    return UserConfigHome() + "/Kestrova/registry.ini";
}

void WriteRegString(const std::string& key, const std::string& name, const std::string& value)
{
    // The lock is taken before the store is read, so another process's change made meanwhile is
    // not overwritten.
    TStoreLock lock;
    TIniFile ini = OpenStore();
    ini.WriteString(key, name, value);
    SaveStore(ini);
}

std::string ReadRegString(const std::string& key, const std::string& name)
{
    {
        TIniFile ini(RegistryFilePath());
        if (ini.ValueExists(key, name))
            return ini.ReadString(key, name, "");
    }
    TStoreLock lock;
    TIniFile ini = OpenStore();
    // Checked again under the lock: another process may have created the value since the first
    // read.
    if (ini.ValueExists(key, name))
        return ini.ReadString(key, name, "");
    ini.WriteString(key, name, "");
    SaveStore(ini);
    return "";
}

std::vector<unsigned char> ReadRegBinary(const std::string& key, const std::string& name)
{
    std::string text = TIniFile(RegistryFilePath()).ReadString(key, name, "");
    std::vector<unsigned char> bytes;
    // A value without the prefix is returned as its raw bytes, so plain text written earlier still
    // reads.
    if (!text.starts_with(BinaryPrefix)) {
        bytes.assign(text.begin(), text.end());
        return bytes;
    }
    auto decoded = HexToBytes(std::string_view(text).substr(std::strlen(BinaryPrefix)));
    if (!decoded)
        throw EConvertError("Invalid binary value " + name + " of " + key + " in " + RegistryFilePath());
    bytes.assign(decoded->begin(), decoded->end());
    return bytes;
}

void WriteRegBinary(const std::string& key, const std::string& name, const std::vector<unsigned char>& bytes)
{
    std::string text = BinaryPrefix;
    // The hex text follows the prefix, giving "hex:" followed by two digits per byte.
    AppendHex(text, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), true);
    WriteRegString(key, name, text);
}

TStringList RegSubKeys(const std::string& key)
{
    TStringList result;
    // Only sections below the key match: for key "A", section "A\B\C" gives child "B", and section
    // "A" itself gives nothing.
    std::string prefix = key + "\\";
    TStringList sections = TIniFile(RegistryFilePath()).ReadSections();
    for (const std::string& section : sections.Items()) {
        if (!StartsText(prefix, section))
            continue;
        std::string rest = section.substr(prefix.size());
        std::string child = rest.substr(0, rest.find('\\'));
        // A child with several sections below it is listed once, at its first section.
        if (!child.empty() && result.IndexOf(child) < 0)
            result.Add(child);
    }
    return result;
}

TStringList RegReadValues(const std::string& key)
{
    return TIniFile(RegistryFilePath()).ReadSectionValues(key);
}
