/*
 * Starts other programs with posix_spawnp, giving each standard stream as a descriptor placed at
 * 0, 1 and 2. RunProcess backs all three with memory files: it writes the input first, rewinds it,
 * waits for the child to end, then reads back what the child wrote. StartDetachedProcess goes
 * through a short-lived shell that puts the program in the background, so only the shell is waited
 * for. FindProgramOnPath searches PATH without starting anything.
 */
#include "util/UProcess.h"

#include "util/UExceptions.h"
#include "util/UFileIO.h"
#include "util/UUniqueFd.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Memory files for the child's standard streams: no pipe can fill up and
// block the child while the caller waits for it.
TUniqueFd MemoryFile(const char* name)
{
    // MFD_CLOEXEC keeps this descriptor out of unrelated children; the copies that dup2 places at
    // 0, 1 and 2 in the spawned child do not carry the flag and stay open there.
    TUniqueFd fd(::memfd_create(name, MFD_CLOEXEC));
    if (!fd)
        throw ETabrelayError("Cannot create a memory file for a child process.");
    return fd;
}

std::string ReadFromStart(const TUniqueFd& fd)
{
    std::string text;
    ::lseek(fd.Get(), 0, SEEK_SET);
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd.Get(), buf, sizeof buf);
        if (n == 0)
            return text;
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw ETabrelayError("Cannot read a child process's output.");
        text.append(buf, static_cast<std::size_t>(n));
    }
}

pid_t Spawn(const std::vector<std::string>& argv, int in, int out, int err)
{
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in, 0);
    posix_spawn_file_actions_adddup2(&actions, out, 1);
    posix_spawn_file_actions_adddup2(&actions, err, 2);
    pid_t pid = 0;
    // The p variant looks argv[0] up on PATH when it holds no slash, and the child gets this
    // process's environment.
    const int rc = ::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        throw ETabrelayError("Cannot start " + argv[0] + ".");
    return pid;
}

int WaitFor(pid_t pid)
{
    int raw = 0;
    while (::waitpid(pid, &raw, 0) < 0)
        if (errno != EINTR)
            return -1;
    // A child ended by a signal, or a failed wait, gives -1, which no normal exit status equals.
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

} // namespace

TProcessResult RunProcess(const std::vector<std::string>& argv, std::string_view input)
{
    const TUniqueFd in = MemoryFile("stdin"), out = MemoryFile("stdout"), err = MemoryFile("stderr");
    WriteAllToFd(in.Get(), input, "standard input of " + argv.at(0));
    ::lseek(in.Get(), 0, SEEK_SET);
    TProcessResult result;
    // Waiting before reading is possible because a memory file never fills up the way a pipe does.
    result.Status = WaitFor(Spawn(argv, in.Get(), out.Get(), err.Get()));
    result.Stdout = ReadFromStart(out);
    result.Stderr = ReadFromStart(err);
    return result;
}

void StartDetachedProcess(const std::vector<std::string>& argv)
{
    // A shell that starts the program in the background and ends at once:
    // the program is then the init process's child, which reaps it.
    std::vector<std::string> shell{"/bin/sh", "-c", "\"$@\" </dev/null >/dev/null 2>&1 &", "sh"};
    // The program's words follow "sh", which becomes $0, so they land in "$@" as separate
    // arguments and the shell never parses them.
    shell.insert(shell.end(), argv.begin(), argv.end());
    const TUniqueFd nul(::open("/dev/null", O_RDWR | O_CLOEXEC));
    // The shell exits as soon as the program is in the background, so this wait is short and never
    // waits for the program itself.
    if (WaitFor(Spawn(shell, nul.Get(), nul.Get(), nul.Get())) != 0)
        throw ETabrelayError("Cannot start " + argv.at(0) + ".");
}

std::string FindProgramOnPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    // Using <= lets a trailing ':' yield one last empty folder: "/usr/bin:" tries /usr/bin/prog
    // and then ./prog.
    while (start <= folders.size()) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        const std::string folder = folders.substr(start, end - start);
        // An empty entry stands for the current folder, as in the shell's own PATH search.
        const std::string candidate = (folder.empty() ? "." : folder) + "/" + program;
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return {};
}
