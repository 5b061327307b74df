#pragma once

#include <string>
#include <vector>

// Runs programs the way a scheduler does: no shell between, no display,
// standard output and error captured. The environment is the test's own
// (TIsolatedHome and TScopedEnv reach the child), without the display
// variables.

struct TRunResult {
    int Status = -1; // the exit status; -1 when killed by a signal
    std::string Stdout;
    std::string Stderr;
};

// The path of the tabrelay executable (TABRELAY_BIN, set by ctest).
std::string TabrelayBin();
TRunResult RunProgram(const std::string& program, const std::vector<std::string>& arguments);
TRunResult RunTabrelay(const std::vector<std::string>& arguments);

// The lines of a run's log file without their time stamps (each stamp is
// checked to have the form "[yyyy-mm-dd hh:mm:ss:zzz] "): "[info]\tpath",
// or an outputer's untagged text. Empty when the file does not exist.
std::vector<std::string> LogLines(const std::string& logFile);
