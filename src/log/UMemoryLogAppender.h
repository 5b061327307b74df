#pragma once

#include "log/ULogAppender.h"

#include <cstdint>
#include <string>
#include <vector>

// Keeps recent lines in memory. The size is checked only once every thousand
// lines so that appending stays a list insertion; between checks the content
// may grow beyond MaxSize.
class TMemoryLogAppender : public TLogAppender {
public:
    TMemoryLogAppender() = default;
    TMemoryLogAppender(TLogLevel level, std::uint32_t maxSize) : MaxSize(maxSize) { Level = level; }

    void Append(const std::string& text) override;
    // All lines joined with CR LF.
    std::string GetText() const;
    void Clear();

    std::vector<std::string> Lines;
    std::uint32_t MaxSize = 0; // characters; 0 keeps everything
    std::uint32_t AppendsSinceTrim = 0;
};
