/*
 * Supplies the pieces all appenders share: the level tag that prefixes each line, the single
 * logging lock and the timestamp.
 */
#include "log/ULogAppender.h"

#include <chrono>
#include <cstdio>
#include <ctime>

std::string_view LogLevelTag(TLogLevel level)
{
    switch (level) {
    case TLogLevel::Debug:
        return "[debug]\t";
    case TLogLevel::Info:
        return "[info]\t";
    case TLogLevel::Warn:
        return "[warn]\t";
    case TLogLevel::Error:
        return "[error]\t";
    case TLogLevel::Fatal:
        return "[fatal]\t";
    }
    return "";
}

std::recursive_mutex& LoggingLock()
{
    // Recursive because Log holds it while calling appenders such as the memory log, which lock it
    // again.
    static std::recursive_mutex lock;
    return lock;
}

std::string LogTimeStamp()
{
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    // Taken from the same clock reading as the seconds, e.g. 1234567 ms since the epoch gives 567.
    auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    // localtime_r fills a local tm, so threads stamping at once share no buffer.
    localtime_r(&t, &tm);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d:%03d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms));
    return buf;
}
