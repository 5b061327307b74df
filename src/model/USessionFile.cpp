#include "model/USessionFile.h"

#include "settings/UIniFile.h"
#include "util/UExceptions.h"
#include "util/UFileIO.h"
#include "util/UStrUtils.h"
#include "util/UUniqueFd.h"
#include "util/UUserFolders.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool FileExists(const std::string& fileName)
{
    struct stat st {};
    return ::stat(fileName.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A temporary file next to `target` (so that rename replaces it atomically)
// holding a copy of `source` when that exists, mode 0600. Returns the name.
std::string MakeCopy(const std::string& source, const std::string& target)
{
    return WriteTempFileNextTo(target, ReadFileBytes(source).value_or(std::string()));
}

void RenameOver(const std::string& tmp, const std::string& target)
{
    if (::rename(tmp.c_str(), target.c_str()) != 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        throw EInOutError("Cannot write \"" + target + "\": " + std::strerror(err));
    }
}

} // namespace

void TSessionFile::RequireReadable(const std::string& fileName)
{
    RequireSmallRegularFile(fileName, "session file", MaxFileSize);
}

bool TSessionFile::Backup(const std::string& fileName)
{
    const std::string path = TIniFile::ExpandFileName(fileName);
    if (!FileExists(path))
        return false;
    // An empty file holds nothing to keep (the save dialog makes one to try
    // the name), and an older backup is worth more.
    std::error_code ec;
    if (std::filesystem::file_size(path, ec) == 0 && !ec)
        return false;
    try {
        RenameOver(MakeCopy(path, path + ".bak"), path + ".bak");
        return true;
    } catch (const ETabrelayError&) {
        return false;
    }
}

void TSessionFile::Save(const std::string& fileName,
                        const std::function<void(const std::string& workFileName)>& writeParts)
{
    const std::string path = TIniFile::ExpandFileName(fileName);
    Backup(path);
    const std::string work = MakeCopy(path, path);
    try {
        writeParts(work);
        // The parts' own writes keep the working copy's mode; make sure.
        TIniFile::NarrowToOwner(work);
    } catch (...) {
        ::unlink(work.c_str());
        throw;
    }
    RenameOver(work, path);
}

std::string TSessionFile::ResolveSaveName(std::string_view typed, std::string_view defaultExt)
{
    std::string name = Trim(typed);
    if (name.empty())
        return {};
    std::filesystem::path p(name);
    if (!p.has_parent_path()) {
        const std::filesystem::path folder = std::filesystem::path(UserDocumentsFolder()) / "Tabrelay";
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        p = folder / ReplaceAll(name, " ", "_");
    }
    if (!p.has_extension() && !defaultExt.empty())
        p += "." + std::string(defaultExt);
    return p.string();
}

std::string TSessionFile::ProveSaveName(const std::string& fileName)
{
    if (FileExists(fileName))
        return {};
    if (!TUniqueFd(::open(fileName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600)))
        return "Can not create Session file \"" + fileName + "\": " + std::strerror(errno) +
               ", please select another file.";
    return {};
}
