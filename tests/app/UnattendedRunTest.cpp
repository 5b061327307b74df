// Runs the real executable the way a scheduler does.
#include "support/ProgramRun.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

// In an isolated home no logon can succeed, so each run must end with status 1, write nothing to
// standard error and leave exactly one error line in the log named by logfile=.
TEST(UnattendedRun, NeedsNoDisplayAndFailsWithoutALogon)
{
    TIsolatedHome home;
    TTempDir dir;
    const std::string log = dir.File("run.log");
    const std::string sql = dir.File("x.sql");
    WriteWholeFile(sql, "select 1");
    struct Case {
        std::vector<std::string> Args;
        std::string Line;
    } cases[] = {
        {{}, "[error]\tCan not logon Source DB, no cmd params, no ini values."},
        {{"dest_sql=" + sql}, "[error]\tCan not logon Source DB, no cmd params, no ini values."},
        // The missing file is said first, not the logon it keeps from happening.
        {{"session=/no such/file.uld"}, "[error]\tsession file: /no such/file.uld not exists."},
    };
    for (Case& c : cases) {
        // logfile= is appended last, so Args[0] is the case's own argument, or the logfile one
        // when the case has none, and it labels the trace.
        c.Args.push_back("logfile=" + log);
        SCOPED_TRACE(c.Args[0]);
        // The log is removed first, so LogLines sees only what this run wrote.
        std::filesystem::remove(log);
        TRunResult r = RunTabrelay(c.Args);
        EXPECT_EQ(r.Status, 1) << r.Stderr;
        EXPECT_EQ(r.Stderr, "");
        EXPECT_EQ(LogLines(log), std::vector<std::string>{c.Line});
    }
}

TEST(UnattendedRun, AMistypedArgumentIsOneLineOnStandardError)
{
    TIsolatedHome home;
    TTempDir dir;
    const std::string log = dir.File("run.log");
    // A misspelt key, an unknown key, an empty value and an argument with no "=" must all stop the
    // run with status 2 before any log file is created.
    for (const char* argument : {"sesion=q.ulq", "foo=bar", "session=", "not-a-pair"}) {
        SCOPED_TRACE(argument);
        TRunResult r = RunTabrelay({argument, "logfile=" + log});
        EXPECT_EQ(r.Status, 2);
        EXPECT_TRUE(r.Stderr.starts_with("tabrelay: ")) << r.Stderr;
        // The single line must list the accepted keys after the problem.
        EXPECT_NE(r.Stderr.find("; the keys are session, workspace, logfile, "), std::string::npos) << r.Stderr;
        EXPECT_EQ(std::count(r.Stderr.begin(), r.Stderr.end(), '\n'), 1) << r.Stderr;
        EXPECT_FALSE(std::filesystem::exists(log));
    }
}

TEST(UnattendedRun, StartFailureIsOneLineOnStandardError)
{
    TTempDir dir;
    WriteWholeFile(dir.File("file"), "not a folder");
    // The per-user settings cannot be read from under a file.
    TScopedEnv config("XDG_CONFIG_HOME", dir.File("file").c_str());
    TRunResult r = RunTabrelay({"session=s.uld"});
    EXPECT_EQ(r.Status, 2);
    EXPECT_EQ(r.Stderr, "tabrelay: Cannot read \"" + dir.File("file") + "/Kestrova/registry.ini\": Not a directory\n");
}

TEST(UnattendedRun, AnUnwritableLogFileStopsTheProgram)
{
    TIsolatedHome home;
    TTempDir dir;
    // The log file given is a folder, which cannot be opened for writing.
    TRunResult r = RunTabrelay({"logfile=" + dir.Path()});
    EXPECT_EQ(r.Status, 2);
    EXPECT_TRUE(r.Stderr.starts_with("tabrelay: Cannot write log file \"" + dir.Path() + "\": ")) << r.Stderr;
}

TEST(UnattendedRun, HelpAndVersionNeedNoServer)
{
    TIsolatedHome home;
    TRunResult version = RunTabrelay({"--version"});
    EXPECT_EQ(version.Status, 0);
    // TABRELAY_VERSION is a build definition; --version prints it after the program name.
    EXPECT_EQ(version.Stdout, std::string("tabrelay ") + TABRELAY_VERSION + "\n");
    EXPECT_EQ(version.Stderr, "");

    TRunResult help = RunTabrelay({"--help"});
    EXPECT_EQ(help.Status, 0);
    EXPECT_EQ(help.Stderr, "");
    // Every key on a line of its own, with its meaning after it.
    for (const char* key : {"session",
                            "workspace",
                            "logfile",
                            "source_sql",
                            "dest_sql",
                            "sql",
                            "oracle_username",
                            "oracle_password",
                            "oracle_database",
                            "oracle_mode",
                            "oracle_unicode",
                            "postgres_username",
                            "postgres_password",
                            "postgres_server",
                            "postgres_database",
                            "postgres_port",
                            "postgres_unicode",
                            "username",
                            "password",
                            "database",
                            "server",
                            "port",
                            "mode",
                            "unicode"}) {
        const std::string line = "\n  " + std::string(key) + "=";
        const auto at = help.Stdout.find(line);
        ASSERT_NE(at, std::string::npos) << key << "\n" << help.Stdout;
        const auto end = help.Stdout.find('\n', at + 1);
        // The line must run more than 15 characters past the "\n  key=" prefix, so a key listed
        // without an explanation fails.
        EXPECT_GT(end - at, line.size() + 15) << key; // a meaning follows
    }
    // The exit statuses 0, 1 and 2 that the other tests expect must each be explained on a line of
    // their own.
    for (const char* status : {"\n  0  ", "\n  1  ", "\n  2  "})
        EXPECT_NE(help.Stdout.find(status), std::string::npos) << status;
    EXPECT_TRUE(help.Stdout.starts_with("Usage: tabrelay ")) << help.Stdout;
}
