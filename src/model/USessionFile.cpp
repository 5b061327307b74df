#include "model/USessionFile.h"

#include "log/UAppData.h"
#include "settings/UIniFile.h"
#include "util/UExceptions.h"
#include "util/UStrUtils.h"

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
    std::string tmp = target + ".tmp-XXXXXX";
    int out = ::mkstemp(tmp.data()); // mkstemp creates 0600
    if (out < 0) throw EInOutError("Cannot write \"" + target + "\": " + std::strerror(errno));
    bool ok = true;
    int err = 0;
    int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in >= 0) {
        char buf[65536];
        for (;;) {
            ssize_t n = ::read(in, buf, sizeof buf);
            if (n == 0) break;
            if (n < 0) {
                if (errno == EINTR) continue;
                ok = false;
                err = errno;
                break;
            }
            for (ssize_t done = 0; done < n;) {
                ssize_t w = ::write(out, buf + done, static_cast<std::size_t>(n - done));
                if (w < 0) {
                    if (errno == EINTR) continue;
                    ok = false;
                    err = errno;
                    break;
                }
                done += w;
            }
            if (!ok) break;
        }
        ::close(in);
    } else if (errno != ENOENT) {
        ok = false;
        err = errno;
    }
    if (ok && ::fsync(out) != 0) {
        ok = false;
        err = errno;
    }
    if (::close(out) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        throw EInOutError("Cannot write \"" + target + "\": " + std::strerror(err));
    }
    return tmp;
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

bool TSessionFile::Backup(const std::string& fileName)
{
    const std::string path = TIniFile::ExpandFileName(fileName);
    if (!FileExists(path)) return false;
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
    if (name.empty()) return {};
    std::filesystem::path p(name);
    if (!p.has_parent_path()) {
        const std::filesystem::path folder = std::filesystem::path(UserDocumentsFolder()) / "Tabrelay";
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        p = folder / ReplaceAll(name, " ", "_");
    }
    if (!p.has_extension() && !defaultExt.empty()) p += "." + std::string(defaultExt);
    return p.string();
}

std::string TSessionFile::ProveSaveName(const std::string& fileName)
{
    if (FileExists(fileName)) return {};
    int fd = ::open(fileName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return "Can not create Session file \"" + fileName + "\": " + std::strerror(errno) +
               ", please select another file.";
    ::close(fd);
    return {};
}
