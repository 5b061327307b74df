/*
 * Keeps one capture pointer per thread and stores each captured line as a deferred call to its
 * logger.
 */
#include "log/ULogCapture.h"

#include "log/ULogger.h"

namespace {

thread_local TLogCapture* CurrentCapture = nullptr;

} // namespace

TLogCapture* TLogCapture::Attach(TLogCapture* capture)
{
    TLogCapture* before = CurrentCapture;
    CurrentCapture = capture;
    return before;
}

TLogCapture* TLogCapture::Current()
{
    return CurrentCapture;
}

void TLogCapture::AddLine(TLogger& logger, TLogLevel level, const std::string& text)
{
    // The logger is held by reference and must still exist when the capture is replayed.
    Add([&logger, level, text] { logger.Log(level, text); });
}

void TLogCapture::Replay()
{
    std::vector<TEntry> entries;
    // Swapped out first, so entries added during replay go into a fresh list instead of the one
    // being walked.
    entries.swap(FEntries);
    for (const TEntry& entry : entries)
        entry();
}
