#pragma once

#include <string>

// One task of ours in the system's scheduler: a script run at the times of
// a cron schedule.
struct TScheduledTask {
    std::string Name;
    // The five cron fields (TCronSchedule).
    std::string Schedule;
    // A task that runs once: the year of its one run; 0 for a task that repeats.
    int OnlyInYear = 0;
    // The absolute path of the script the task runs.
    std::string Program;
    // The user whose scheduler holds the task; filled when tasks are read.
    std::string Creator;
};
