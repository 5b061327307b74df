#pragma once

#include "support/ProgramRun.h"
#include "support/TempDir.h"

#include <string>
#include <sys/types.h>
#include <vector>

// A program started in the background the way RunProgram starts it, so a
// test can act while it runs: kill it, or start another beside it.
class TRunningProgram {
public:
    TRunningProgram(const std::string& program, const std::vector<std::string>& arguments);
    // Kills and reaps a program still running.
    ~TRunningProgram();
    TRunningProgram(const TRunningProgram&) = delete;
    TRunningProgram& operator=(const TRunningProgram&) = delete;

    bool Running();
    // SIGKILL: the program gets no chance to clean up.
    void Kill();
    TRunResult Wait();

private:
    TTempDir FOut;
    pid_t FPid = 0;
    bool FReaped = false;
    int FRawStatus = 0;
};
