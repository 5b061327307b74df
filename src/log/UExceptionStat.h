#pragma once

#include <string>

// The error collector: notices whether an error line was logged during a
// window run, so a handler can show one report for a failed operation.
class TExceptionStat {
public:
    // Attaches the collector to the global logger; used by the window run only.
    static void Start();
    // Detaches and frees the collector.
    static void Finish();
    static bool HasErrors();
    static void Clear();
    // Shows the exception report with the message when an error was collected,
    // then forgets the collected errors.
    static void ShowIfAny(const std::string& message);
};
