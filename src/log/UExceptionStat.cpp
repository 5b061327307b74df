/*
 * Holds at most one error-level memory appender on the global logger between Start and Finish.
 * HasErrors asks whether it caught a line, and ShowIfAny reports once and clears, so each
 * operation is judged alone.
 */
#include "log/UExceptionStat.h"

#include "log/UExceptionReport.h"
#include "log/ULog.h"
#include "log/UMemoryLogAppender.h"

#include <memory>

namespace {

constexpr std::uint32_t CollectorMaxSize = 1024;

std::unique_ptr<TMemoryLogAppender>& Collector()
{
    static std::unique_ptr<TMemoryLogAppender> collector;
    return collector;
}

} // namespace

void TExceptionStat::Start()
{
    auto& c = Collector();
    // A second Start keeps the existing collector and the lines it has caught.
    if (c)
        return;
    c = std::make_unique<TMemoryLogAppender>(TLogLevel::Error, CollectorMaxSize);
    TLog::Global().AddAppender(c.get());
}

void TExceptionStat::Finish()
{
    auto& c = Collector();
    if (!c)
        return;
    TLog::Global().RemoveAppender(c.get());
    c.reset();
}

bool TExceptionStat::HasErrors()
{
    const auto& c = Collector();
    // Before Start or after Finish, no error is ever seen.
    return c && !c->Lines().empty();
}

void TExceptionStat::Clear()
{
    if (auto& c = Collector())
        c->Clear();
}

void TExceptionStat::ShowIfAny(const std::string& message)
{
    if (!HasErrors())
        return;
    ShowExceptionReport(message);
    Clear();
}
