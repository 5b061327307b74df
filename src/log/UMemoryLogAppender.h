#pragma once

#include "log/ULogAppender.h"

#include <cstdint>
#include <string>
#include <vector>

// Keeps recent lines in memory. The size is checked only once every thousand
// lines so that appending stays a list insertion; between checks the content
// may grow beyond the size given. Lines arrive from any thread (the SSH
// tunnel's pump logs from its own), so they are read only under the logging
// lock.
class TMemoryLogAppender : public TLogAppender {
public:
    TMemoryLogAppender() = default;
    // maxSize in characters; 0 keeps everything.
    TMemoryLogAppender(TLogLevel level, std::uint32_t maxSize) : FMaxSize(maxSize) { Level = level; }

    void Append(const std::string& text) override;
    // A copy of the lines, taken under the lock.
    std::vector<std::string> Lines() const;
    // All lines joined with CR LF.
    std::string GetText() const;
    void Clear();

private:
    std::vector<std::string> FLines;
    std::uint32_t FMaxSize = 0;
    std::uint32_t FAppendsSinceTrim = 0;
};
