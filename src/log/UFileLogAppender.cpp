#include "log/UFileLogAppender.h"

#include "util/UExceptions.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace {

std::mutex& LogFileLock()
{
    static std::mutex lock;
    return lock;
}

[[noreturn]] void RaiseWriteError(const std::string& fileName, int err)
{
    throw EInOutError("Cannot write log file \"" + fileName + "\": " + std::strerror(err));
}

} // namespace

void AppendLogLine(const std::string& fileName, const std::string& text)
{
    std::string line = "[" + LogTimeStamp() + "] " + text + "\r\n";
    std::lock_guard<std::mutex> guard(LogFileLock());
    int fd = ::open(fileName.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) RaiseWriteError(fileName, errno);
    const char* p = line.data();
    std::size_t left = line.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            RaiseWriteError(fileName, err);
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0) RaiseWriteError(fileName, errno);
}

void TFileLogAppender::Append(const std::string& text)
{
    if (FileName.empty()) return;
    AppendLogLine(FileName, text);
}
