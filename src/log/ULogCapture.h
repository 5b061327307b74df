#pragma once

#include "log/ULogAppender.h"

#include <functional>
#include <string>
#include <vector>

class TLogger;

// Holds back what one thread logs while a unit of a parallel run works,
// so that the unit's lines reach the log files as one block when it ends.
// Attached to the working thread; replayed on the thread that writes the
// run's log, after the working thread let go of it.
class TLogCapture {
public:
    using TEntry = std::function<void()>;

    // The capture of the calling thread (none when nullptr); returns the one
    // attached before.
    static TLogCapture* Attach(TLogCapture* capture);
    static TLogCapture* Current();

    void Add(TEntry entry) { FEntries.push_back(std::move(entry)); }
    void AddLine(TLogger& logger, TLogLevel level, const std::string& text);
    // Runs the entries in the order they came, then forgets them.
    void Replay();
    bool Empty() const { return FEntries.empty(); }

private:
    std::vector<TEntry> FEntries;
};
