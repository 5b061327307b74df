#include "log/UDebugHelper.h"

#include "log/ULog.h"
#include "log/UMemoryLogAppender.h"

namespace {
constexpr std::uint32_t DebugLogMaxSize = 524288;
}

TMemoryLogAppender& TDebugHelper::DebugLog()
{
    // Never freed: it stays attached to the global logger until the process ends.
    static TMemoryLogAppender* log = [] {
        static TMemoryLogAppender appender(TLogLevel::Debug, DebugLogMaxSize);
        TLog::Global().AddAppender(&appender);
        return &appender;
    }();
    return *log;
}

std::string TDebugHelper::GetDebugText()
{
    return DebugLog().GetText();
}

void TDebugHelper::ClearDebugLog()
{
    DebugLog().Clear();
}
