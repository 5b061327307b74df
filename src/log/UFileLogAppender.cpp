/*
 * Appends stamped lines to log files, with every write in the process serialised through one
 * mutex. A failure to open, write or close raises EInOutError with the system's reason.
 */
#include "log/UFileLogAppender.h"

#include "util/UExceptions.h"
#include "util/UFileIO.h"
#include "util/UUniqueFd.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>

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
    // Built before the lock is taken, so the stamp is the time the line was made.
    std::string line = "[" + LogTimeStamp() + "] " + text + "\r\n";
    std::lock_guard<std::mutex> guard(LogFileLock());
    TUniqueFd fd(::open(fileName.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644));
    if (!fd)
        RaiseWriteError(fileName, errno);
    WriteAllToFd(fd.Get(), line, fileName);
    // A failure at close raises too, with the errno it left.
    if (fd.Close() != 0)
        RaiseWriteError(fileName, errno);
}

void TFileLogAppender::Append(const std::string& text)
{
    // An empty name makes the appender silent rather than failing on open.
    if (FileName.empty())
        return;
    AppendLogLine(FileName, text);
}
