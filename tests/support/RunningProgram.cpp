/*
 * Starts a program with posix_spawn, with stdin from /dev/null and stdout and stderr going to
 * files in its own temporary folder. Running polls without blocking, and Wait blocks until exit
 * and then reads both files. The destructor kills and reaps a child not yet reaped. FReaped guards
 * each call to waitpid and kill, so kill is never sent to a pid already reaped.
 */
#include "support/RunningProgram.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

TRunningProgram::TRunningProgram(const std::string& program, const std::vector<std::string>& arguments)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        // With no '=' in the entry, find gives npos and the whole entry is the name.
        const std::string name = entry.substr(0, entry.find('='));
        if (name != "DISPLAY" && name != "WAYLAND_DISPLAY" && name != "QT_QPA_PLATFORM")
            env.push_back(entry);
    }
    std::vector<char*> envp;
    // The pointers point into env and args, which must live until posix_spawn returns.
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> args{program};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    const std::string o = FOut.File("o"), e = FOut.File("e");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // Both output files are created or truncated with mode 0600.
    posix_spawn_file_actions_addopen(&actions, 1, o.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, e.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The program path is used as given, not searched in PATH, and is also argv[0].
    const int rc = ::posix_spawn(&FPid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        throw std::runtime_error("cannot start " + program);
}

TRunningProgram::~TRunningProgram()
{
    if (!FReaped) {
        Kill();
        ::waitpid(FPid, &FRawStatus, 0);
    }
}

bool TRunningProgram::Running()
{
    if (FReaped)
        return false;
    const pid_t r = ::waitpid(FPid, &FRawStatus, WNOHANG);
    if (r == FPid)
        FReaped = true;
    return !FReaped;
}

void TRunningProgram::Kill()
{
    if (!FReaped)
        ::kill(FPid, SIGKILL);
}

TRunResult TRunningProgram::Wait()
{
    while (!FReaped) {
        if (::waitpid(FPid, &FRawStatus, 0) == FPid)
            FReaped = true;
        else if (errno != EINTR)
            throw std::runtime_error("waitpid failed");
    }
    TRunResult r;
    // Status is -1 when the child did not exit normally, for instance after SIGKILL.
    r.Status = WIFEXITED(FRawStatus) ? WEXITSTATUS(FRawStatus) : -1;
    r.Stdout = ReadWholeFile(FOut.File("o"));
    r.Stderr = ReadWholeFile(FOut.File("e"));
    return r;
}
