#pragma once

#include "log/ULogAppender.h"

#include <string>
#include <vector>

// Fans each line out to its appenders, under the logging lock; a thread
// with a TLogCapture attached hands its lines to the capture instead. The appenders are borrowed: their
// creator detaches them before freeing them. Errors of an appender reach the
// caller.
class TLogger {
public:
    void AddAppender(TLogAppender* appender);
    void RemoveAppender(TLogAppender* appender);
    const std::vector<TLogAppender*>& Appenders() const { return FAppenders; }

    void Log(TLogLevel level, const std::string& text);
    void Debug(const std::string& text) { Log(TLogLevel::Debug, text); }
    void Info(const std::string& text) { Log(TLogLevel::Info, text); }
    void Warn(const std::string& text) { Log(TLogLevel::Warn, text); }
    void Error(const std::string& text) { Log(TLogLevel::Error, text); }
    void Fatal(const std::string& text) { Log(TLogLevel::Fatal, text); }

private:
    std::vector<TLogAppender*> FAppenders;
};
