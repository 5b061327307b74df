/*
 * Dispatches lines to the borrowed appenders under the logging lock, unless the calling thread has
 * a capture attached, which then receives them.
 */
#include "log/ULogger.h"

#include "log/ULogCapture.h"

void TLogger::AddAppender(TLogAppender* appender)
{
    std::lock_guard guard(LoggingLock());
    FAppenders.push_back(appender);
}

void TLogger::RemoveAppender(TLogAppender* appender)
{
    std::lock_guard guard(LoggingLock());
    std::erase(FAppenders, appender);
}

void TLogger::Log(TLogLevel level, const std::string& text)
{
    // Checked before locking, so a thread with a capture never waits for the lock.
    if (TLogCapture* capture = TLogCapture::Current()) {
        capture->AddLine(*this, level, text);
        return;
    }
    std::lock_guard guard(LoggingLock());
    if (FAppenders.empty())
        return;
    std::string line;
    for (TLogAppender* a : FAppenders) {
        // An appender's level is a minimum: a Warn appender skips Debug and Info lines.
        if (a->Level > level)
            continue;
        // The tagged line is built once, and only when some appender takes it.
        if (line.empty())
            line = std::string(LogLevelTag(level)) + text;
        a->Append(line);
    }
}
