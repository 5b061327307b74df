// Runs the real executable the way a scheduler does.
#include "support/ProgramRun.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(UnattendedRun, NeedsNoDisplayAndFailsWithoutALogon)
{
    TIsolatedHome home;
    TTempDir dir;
    const std::string log = dir.File("run.log");
    for (std::vector<std::string> args :
         {std::vector<std::string>{"x=y"}, {"not-a-pair"}, {"session=/no such/file.uld"}}) {
        args.push_back("logfile=" + log);
        std::filesystem::remove(log);
        TRunResult r = RunTabrelay(args);
        EXPECT_EQ(r.Status, 1) << args[0] << ": " << r.Stderr;
        EXPECT_EQ(r.Stderr, "") << args[0];
        EXPECT_EQ(LogLines(log),
                  std::vector<std::string>{"[error]\tCan not logon Source DB, no cmd params, no ini values."})
            << args[0];
    }
}

TEST(UnattendedRun, StartFailureIsOneLineOnStandardError)
{
    TTempDir dir;
    WriteWholeFile(dir.File("file"), "not a folder");
    TScopedEnv data("XDG_DATA_HOME", dir.File("file").c_str());
    TRunResult r = RunTabrelay({"x=y"});
    EXPECT_EQ(r.Status, 2);
    EXPECT_EQ(r.Stderr, "tabrelay: Cannot create \"" + dir.File("file") + "/Tabrelay\"\n");
}

TEST(UnattendedRun, AnUnwritableLogFileStopsTheProgram)
{
    TIsolatedHome home;
    TTempDir dir;
    TRunResult r = RunTabrelay({"logfile=" + dir.Path()});
    EXPECT_EQ(r.Status, 2);
    EXPECT_TRUE(r.Stderr.starts_with("tabrelay: Cannot write log file \"" + dir.Path() + "\": ")) << r.Stderr;
}

TEST(UnattendedRun, HelpAndVersionNeedNoServer)
{
    TIsolatedHome home;
    TRunResult version = RunTabrelay({"--version"});
    EXPECT_EQ(version.Status, 0);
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
        EXPECT_GT(end - at, line.size() + 15) << key; // a meaning follows
    }
    for (const char* status : {"\n  0  ", "\n  1  ", "\n  2  "})
        EXPECT_NE(help.Stdout.find(status), std::string::npos) << status;
    EXPECT_TRUE(help.Stdout.starts_with("Usage: tabrelay ")) << help.Stdout;
}
