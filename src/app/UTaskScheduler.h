#pragma once

#include "app/UScheduledTask.h"

#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The system's task scheduler as the task-list window uses it: lists, saves,
// removes and starts the tasks of ours, leaving every other entry alone.
class TTaskScheduler {
public:
    virtual ~TTaskScheduler() = default;

    // What the window says when OfSystem finds no scheduler.
    static constexpr const char* NoSchedulerMessage =
        "No task scheduler was found: the command \"crontab\" is missing. Install the package \"cron\" "
        "(apt-get install cron), make sure its service runs, and open this window again.";

    // The scheduler of this machine; nullptr when none can be used.
    static std::unique_ptr<TTaskScheduler> OfSystem();

    // Our tasks, in the order the scheduler keeps them.
    virtual std::vector<TScheduledTask> Tasks() const = 0;
    // Check, then adds the task or replaces the task of the same name.
    void Save(const TScheduledTask& task);
    // Removes the task of that name; nothing happens when there is none.
    virtual void Remove(const std::string& name) = 0;
    // Starts the task's program now, in the bare environment a scheduler
    // gives it, and returns at once.
    static void RunNow(const TScheduledTask& task);

    // The task's first run after `after`; nullopt when it never runs again
    // (a one-off task whose time has passed). Raises EConvertError for a
    // schedule that is not understood.
    static std::optional<std::time_t> NextRun(const TScheduledTask& task, std::time_t after);

    // Raises ETabrelayError with the reason when the task could not run
    // unattended: no name, a program that is not an executable file named by
    // its absolute path, a schedule that is not understood or never comes, or a script whose
    // log file's folder is missing or not writable.
    static void Check(const TScheduledTask& task);

protected:
    virtual void Write(const TScheduledTask& task) = 0;
};
