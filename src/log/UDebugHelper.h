#pragma once

#include <string>

class TMemoryLogAppender;

// The debug log: the recent trace of the whole process, kept in memory for
// the exception report and the "Show Log" window.
class TDebugHelper {
public:
    // Creates the debug log and attaches it to the global logger (once).
    static TMemoryLogAppender& DebugLog();
    static std::string GetDebugText();
    static void ClearDebugLog();
};
