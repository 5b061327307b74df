#include "log/UMemoryLogAppender.h"

void TMemoryLogAppender::Append(const std::string& text)
{
    Lines.push_back(LogTimeStamp() + "\t" + text);
    if (MaxSize == 0)
        return;
    if (AppendsSinceTrim > 999) {
        AppendsSinceTrim = 0;
        std::string all = GetText();
        if (all.size() > MaxSize) {
            std::size_t tail = MaxSize > 6 ? MaxSize - 6 : 0;
            std::string kept = "......" + all.substr(all.size() - tail);
            Lines.assign(1, std::move(kept));
        }
    } else {
        ++AppendsSinceTrim;
    }
}

std::string TMemoryLogAppender::GetText() const
{
    std::lock_guard guard(LoggingLock());
    std::string r;
    for (std::size_t i = 0; i < Lines.size(); ++i) {
        if (i)
            r += "\r\n";
        r += Lines[i];
    }
    return r;
}

void TMemoryLogAppender::Clear()
{
    std::lock_guard guard(LoggingLock());
    Lines.clear();
    AppendsSinceTrim = 0;
}
