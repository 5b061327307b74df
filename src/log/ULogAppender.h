#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

enum class TLogLevel : std::uint8_t { Debug = 0, Info = 1, Warn = 2, Error = 3, Fatal = 4 };

// The tag that begins every logged line, e.g. "[info]\t".
std::string_view LogLevelTag(TLogLevel level);

// Held while a line travels through a logger and while a memory log is read:
// the SSH tunnel's data pump logs from its own thread.
std::recursive_mutex& LoggingLock();

// Current local time as "yyyy-mm-dd hh:mm:ss:zzz", the stamp of every log line.
std::string LogTimeStamp();

// Receives the lines of a logger whose level is at least its own.
class TLogAppender {
public:
    virtual ~TLogAppender() = default;
    virtual void Append(const std::string& text) = 0;

    TLogLevel Level = TLogLevel::Debug;
};
