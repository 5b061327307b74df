#pragma once

#include <string>
#include <string_view>
#include <vector>

// Runs another program of the system (found on PATH) without a shell between,
// so no argument is ever parsed as a command.
struct TProcessResult {
    int Status = -1; // the exit status; -1 when killed by a signal
    std::string Stdout;
    std::string Stderr;
};

// Runs `argv` to its end with `input` as its standard input. Raises
// ETabrelayError when the program cannot be started.
TProcessResult RunProcess(const std::vector<std::string>& argv, std::string_view input = {});
// Starts `argv` and returns at once; the program outlives the caller's wait
// (it is handed to the system's init, so no zombie stays behind).
void StartDetachedProcess(const std::vector<std::string>& argv);
// The absolute path of `program` on PATH; empty when it is not there.
std::string FindProgramOnPath(const std::string& program);
