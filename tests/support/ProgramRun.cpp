#include "support/ProgramRun.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <regex>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

std::string TabrelayBin()
{
    const char* bin = std::getenv("TABRELAY_BIN");
    if (!bin)
        throw std::runtime_error("TABRELAY_BIN is not set (run the tests through ctest)");
    return bin;
}

TRunResult RunProgram(const std::string& program, const std::vector<std::string>& arguments)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        if (name != "DISPLAY" && name != "WAYLAND_DISPLAY" && name != "QT_QPA_PLATFORM")
            env.push_back(entry);
    }
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> args{program};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    TTempDir out;
    const std::string o = out.File("o"), e = out.File("e");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, o.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, e.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int rc = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        throw std::runtime_error("cannot start " + program);
    int raw = 0;
    while (::waitpid(pid, &raw, 0) < 0)
        if (errno != EINTR)
            throw std::runtime_error("waitpid failed");
    TRunResult r;
    r.Status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.Stdout = ReadWholeFile(o);
    r.Stderr = ReadWholeFile(e);
    return r;
}

TRunResult RunTabrelay(const std::vector<std::string>& arguments)
{
    return RunProgram(TabrelayBin(), arguments);
}

std::vector<std::string> LogLines(const std::string& logFile)
{
    std::vector<std::string> lines;
    if (!std::filesystem::exists(logFile))
        return lines;
    static const std::regex stamp(R"(^\[\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}:\d{3}\] )");
    const std::string text = ReadWholeFile(logFile);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            ADD_FAILURE() << "log line without CR LF: " << text.substr(start);
            end = text.size();
        }
        std::string line = text.substr(start, end - start);
        start = end + 2;
        // A logged text may hold line breaks of its own (an SQL file):
        // such lines carry no stamp.
        if (std::regex_search(line, stamp))
            lines.push_back(line.substr(26));
        else if (!lines.empty())
            lines.back() += "\r\n" + line;
        else
            ADD_FAILURE() << "log line without time stamp: " << line;
    }
    return lines;
}
