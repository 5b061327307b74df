/*
 * Holds the parts of TTaskScheduler that do not depend on a particular scheduler. It checks a task
 * before the subclass's Write stores it, starts the task's program at once in a stripped
 * environment, and finds the next run from the cron schedule, limited to one year for one-off
 * tasks. Check also reads the task's script to find its log file and tests that file's folder.
 */
#include "app/UTaskScheduler.h"

#include "app/UBatchOptions.h"
#include "app/UCronSchedule.h"
#include "util/UExceptions.h"
#include "util/UFileIO.h"
#include "util/UProcess.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

bool HasControlCharacter(const std::string& text)
{
    // Matches only ASCII control bytes and DEL. Bytes of multi-byte UTF-8 characters are 0x80 or
    // above, so they pass.
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7f)
            return true;
    return false;
}

void CheckLogFolder(const std::string& program)
{
    // The log file named inside the script itself; a script that names none needs no folder check.
    const std::string logFile = TBatchOptions::LogFileOfScript(ReadExistingFile(program));
    if (logFile.empty())
        return;
    std::string folder = std::filesystem::path(logFile).parent_path().string();
    // A bare name such as "run.log" has an empty parent path, which means the working directory.
    if (folder.empty())
        folder = ".";
    if (!std::filesystem::is_directory(folder))
        throw ETabrelayError("The folder of the log file \"" + logFile + "\" does not exist.");
    // W_OK is tested for the user running this check.
    if (::access(folder.c_str(), W_OK) != 0)
        throw ETabrelayError("The folder of the log file \"" + logFile + "\" is not writable.");
}

} // namespace

void TTaskScheduler::Save(const TScheduledTask& task)
{
    Check(task);
    Write(task);
}

void TTaskScheduler::RunNow(const TScheduledTask& task)
{
    const char* home = std::getenv("HOME");
    // env -i drops the whole inherited environment and sets only HOME, PATH and SHELL. When HOME
    // is unset here, "/" is used instead.
    StartDetachedProcess({"/usr/bin/env", "-i", "HOME=" + std::string(home ? home : "/"), "PATH=/usr/bin:/bin",
                          "SHELL=/bin/sh", task.Program});
}

std::optional<std::time_t> TTaskScheduler::NextRun(const TScheduledTask& task, std::time_t after)
{
    const TCronSchedule schedule(task.Schedule);
    std::optional<std::time_t> next = schedule.NextRun(after);
    if (task.OnlyInYear == 0)
        return next;
    // A one-off task's entry repeats every year; only its year's run counts.
    // An entry edited by hand may match more often, hence the bound.
    for (int i = 0; next && i < 1000; ++i, next = schedule.NextRun(*next)) {
        std::tm t{};
        localtime_r(&*next, &t);
        if (t.tm_year + 1900 == task.OnlyInYear)
            return next;
        if (t.tm_year + 1900 > task.OnlyInYear)
            break;
    }
    return std::nullopt;
}

void TTaskScheduler::Check(const TScheduledTask& task)
{
    if (task.Name.empty() || HasControlCharacter(task.Name))
        throw ETabrelayError("Please enter a task name (one line).");
    const std::filesystem::path program(task.Program);
    if (!program.is_absolute())
        throw ETabrelayError("The program of a scheduled task must be given by its absolute path.");
    // cron turns "%" into a line break and a line break would end the entry.
    if (HasControlCharacter(task.Program) || task.Program.find('%') != std::string::npos)
        throw ETabrelayError("The path of a scheduled program may not hold \"%\" or control characters.");
    // X_OK checks the program against the user who runs this check.
    if (!std::filesystem::is_regular_file(program) || ::access(task.Program.c_str(), X_OK) != 0)
        throw ETabrelayError("The program \"" + task.Program + "\" is not an executable file.");
    // Measured from now, so a one-off task whose date has passed is refused.
    if (!NextRun(task, std::time(nullptr)))
        throw ETabrelayError("The schedule \"" + task.Schedule + "\" never comes.");
    // Comes last because it reads the program file, which the checks above showed is an existing
    // regular file.
    CheckLogFolder(task.Program);
}
