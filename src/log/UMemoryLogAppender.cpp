/*
 * Stores timestamped lines in memory and, when a size is set, periodically trims them to the
 * newest characters, folded into a single line.
 */
#include "log/UMemoryLogAppender.h"

void TMemoryLogAppender::Append(const std::string& text)
{
    std::lock_guard guard(LoggingLock());
    FLines.push_back(LogTimeStamp() + "\t" + text);
    if (FMaxSize == 0)
        return;
    // The counter starts at 0, so the first check comes on the 1001st append and then on every
    // 1001st after it.
    if (FAppendsSinceTrim > 999) {
        FAppendsSinceTrim = 0;
        std::string all = GetText();
        if (all.size() > FMaxSize) {
            // Six dots plus the last FMaxSize-6 characters make exactly FMaxSize, e.g. 524288
            // keeps 524282 characters.
            std::size_t tail = FMaxSize > 6 ? FMaxSize - 6 : 0;
            std::string kept = "......" + all.substr(all.size() - tail);
            FLines.clear();
            FLines.push_back(std::move(kept));
        }
    } else {
        ++FAppendsSinceTrim;
    }
}

std::vector<std::string> TMemoryLogAppender::Lines() const
{
    std::lock_guard guard(LoggingLock());
    return FLines;
}

std::string TMemoryLogAppender::GetText() const
{
    std::lock_guard guard(LoggingLock());
    std::string r;
    for (std::size_t i = 0; i < FLines.size(); ++i) {
        if (i)
            r += "\r\n";
        r += FLines[i];
    }
    return r;
}

void TMemoryLogAppender::Clear()
{
    std::lock_guard guard(LoggingLock());
    FLines.clear();
    FAppendsSinceTrim = 0;
}
