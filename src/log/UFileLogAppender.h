#pragma once

#include "log/ULogAppender.h"

#include <string>

// Appends "[" + time + "] " + text + CR LF to a file under the process-wide
// log-file lock. The file is opened and closed for every line so it can be
// read or removed between lines. Raises EInOutError when it cannot write.
void AppendLogLine(const std::string& fileName, const std::string& text);

// Writes each line it receives to a log file; an empty file name writes nothing.
class TFileLogAppender : public TLogAppender {
public:
    TFileLogAppender() = default;
    TFileLogAppender(std::string fileName, TLogLevel level) : FileName(std::move(fileName)) { Level = level; }

    void Append(const std::string& text) override;

    std::string FileName;
};
