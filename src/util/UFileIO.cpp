/*
 * Wraps POSIX file calls into whole-file reads and complete writes that raise EInOutError with the
 * failing file's name and the system's error text. ReadExistingFile and ReadPrivateFile build on
 * ReadFileBytes, and ReadPrivateFile first checks size, type and permission bits, then strips one
 * line break. Writes go through WriteAllToFd. WriteTempFileNextTo adds a flushed mode-0600
 * temporary beside the target, and WriteFileAtomically sets its mode and renames it over the
 * target, removing the temporary when either step fails.
 */
#include "util/UFileIO.h"

#include "util/UExceptions.h"
#include "util/UUniqueFd.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The message reads as: Cannot read "path": No such file or directory, with err turned to text by
// strerror.
[[noreturn]] void Raise(const char* what, const std::string& fileName, int err)
{
    throw EInOutError(std::string(what) + " \"" + fileName + "\": " + std::strerror(err));
}

} // namespace

std::optional<std::string> ReadFileBytes(const std::string& fileName)
{
    const TUniqueFd fd(::open(fileName.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd) {
        // Only a missing file is not an error; a file that exists but cannot be opened, such as
        // one without read permission, raises.
        if (errno == ENOENT)
            return std::nullopt;
        Raise("Cannot read", fileName, errno);
    }
    std::string text;
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd.Get(), buf, sizeof buf);
        // A zero count is end of file; the loop reads until then rather than trusting a size taken
        // beforehand.
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            Raise("Cannot read", fileName, errno);
        }
        text.append(buf, static_cast<std::size_t>(n));
    }
    return text;
}

std::string ReadExistingFile(const std::string& fileName)
{
    std::optional<std::string> text = ReadFileBytes(fileName);
    // Passing ENOENT gives the same system text that any other missing-file error shows.
    if (!text)
        Raise("Cannot read", fileName, ENOENT);
    return std::move(*text);
}

void RequireSmallRegularFile(const std::string& fileName, const std::string& what, std::uintmax_t maxBytes)
{
    struct stat st {};
    if (::stat(fileName.c_str(), &st) != 0) {
        // ENOTDIR covers a path whose folder part is really a file, which is just as missing from
        // the user's view.
        if (errno == ENOENT || errno == ENOTDIR)
            throw EInOutError(what + ": " + fileName + " not exists.");
        Raise("Cannot read", fileName, errno);
    }
    if (!S_ISREG(st.st_mode))
        throw EInOutError(what + ": " + fileName +
                          " is not a regular file (it is a folder, a device or a pipe); name a file.");
    // The limit is shown in whole megabytes, rounded down: 1 << 20 shows as 1 MB.
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes)
        throw EInOutError(what + ": " + fileName + " holds " + std::to_string(st.st_size) + " bytes, more than the " +
                          std::to_string(maxBytes >> 20) + " MB it may hold; check that it is the right file.");
}

std::string ReadPrivateFile(const std::string& fileName, const std::string& what)
{
    RequireSmallRegularFile(fileName, what, 1 << 20);
    struct stat st {};
    if (::stat(fileName.c_str(), &st) != 0)
        Raise("Cannot read", fileName, errno);
    // Any group or other permission bit refuses the file, so mode 0640 or 0604 fails and only
    // owner bits such as 0600 or 0400 pass.
    if ((st.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        throw EInOutError(what + ": " + fileName +
                          " can be read by other users than its owner; make it private (chmod 600 " + fileName + ").");
    std::string text = ReadExistingFile(fileName);
    // One LF, then one CR, are removed: "pw\r\n" and "pw\n" both give "pw", but "pw\n\n" keeps one
    // LF.
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    if (!text.empty() && text.back() == '\r')
        text.pop_back();
    if (text.empty())
        throw EInOutError(what + ": " + fileName + " is empty; it must hold the password.");
    return text;
}

std::string ExecutableFile()
{
    const char* link = "/proc/self/exe";
    std::error_code ec;
    // Linux exposes the running executable as this symbolic link, and reading the link gives the
    // executable's path.
    std::filesystem::path path = std::filesystem::read_symlink(link, ec);
    if (ec)
        Raise("Cannot read", link, ec.value());
    return path.string();
}

void WriteAllToFd(int fd, std::string_view data, const std::string& fileName)
{
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        // write may take fewer bytes than asked, so the loop moves on by what was written until
        // nothing is left.
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            Raise("Cannot write", fileName, errno);
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
}

std::string WriteTempFileNextTo(const std::string& target, std::string_view data)
{
    std::string tmp = target + ".tmp-XXXXXX";
    // mkstemp replaces the six X characters inside tmp itself, so tmp afterwards names the file
    // actually created.
    TUniqueFd fd(::mkstemp(tmp.data())); // created with mode 0600
    if (!fd)
        Raise("Cannot write", target, errno);
    try {
        WriteAllToFd(fd.Get(), data, target);
        // fsync before close puts the bytes on disk before a rename can make the file visible
        // under the target's name.
        if (::fsync(fd.Get()) != 0 || fd.Close() != 0)
            Raise("Cannot write", target, errno);
    } catch (...) {
        ::unlink(tmp.c_str());
        // The temporary is removed on any failure so no half-written file stays next to the
        // target.
        throw;
    }
    return tmp;
}

void WriteFileAtomically(const std::string& target, std::string_view data, mode_t mode)
{
    const std::string tmp = WriteTempFileNextTo(target, data);
    // chmod comes before rename so the target never shows up with the temporary's 0600 mode; errno
    // is saved next because unlink may change it.
    if (::chmod(tmp.c_str(), mode) != 0 || ::rename(tmp.c_str(), target.c_str()) != 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        Raise("Cannot write", target, err);
    }
}
