// The command line's processor in the process, without databases.
#include "app/UCmdLineProcessor.h"
#include "app/UDBConvertCmdLineProcessor.h"
#include "log/ULog.h"
#include "model/USessionFileReader.h"
#include "model/USessionKinds.h"
#include "model/USessionObjectFactory.h"
#include "model/UTaskSession.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"
#include "util/UExceptions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

// Knows the four extensions; loading is never reached in these tests.
class TNoSessions : public TSessionObjectFactory {
public:
    // Extension checks go through TSessionKinds, as in a real run, so only loading is replaced.
    bool IsSessionFile(const std::string& fileName) const override { return TSessionKinds::IsSessionFile(fileName); }
    std::unique_ptr<TTaskSession> LoadSession(const TSessionFileReader& file) override
    {
        // Any test that gets this far fails with an ETabrelayError that names the file.
        throw ETabrelayError("unexpected load of " + file.FileName());
    }
};

// Process hands the arguments to a test function.
class TProbeProcessor : public TCmdLineProcessor {
public:
    using TCmdLineProcessor::TCmdLineProcessor;
    // Receives the processor itself, so the lambda can call ParamValue and LogFileName. Its return
    // value becomes the result of Process.
    std::function<bool(TProbeProcessor&)> OnProcess;

protected:
    // Run calls this after it has parsed the arguments and opened the log file.
    bool Process() override { return OnProcess(*this); }
};

// Each test gets its own home, temporary folder and session factory, so no run sees another test's
// files.
class CmdLine : public ::testing::Test {
protected:
    // Every run in this fixture logs here, and the tests read the file back with LogLines.
    std::string Log() const { return Dir.File("run.log"); }
    // Runs the processor without database factories: the logon succeeds at once.
    // The settings the run went by are left in Settings.
    bool RunWithoutDatabases(std::vector<std::string> args)
    {
        // Added to the caller's arguments so that each run logs into the temporary folder.
        args.push_back("logfile=" + Log());
        // Both database factories are null, so the logon succeeds at once and nothing is
        // converted.
        TDBConvertCmdLineProcessor processor(Sessions, nullptr, nullptr);
        const bool ok = processor.Run(args);
        // If Run throws, as it does for arguments that name no key, this copy is skipped and
        // Settings keeps its earlier values.
        Settings = processor.Settings;
        return ok;
    }
    TRunSettings Settings;

    TIsolatedHome Home;
    TTempDir Dir;
    TNoSessions Sessions;
};

} // namespace

TEST_F(CmdLine, ArgumentsLogFileAndEscapingErrors)
{
    {
        TProbeProcessor p(Sessions);
        // With no arguments the run reports failure.
        EXPECT_FALSE(p.Run({}));
    }
    {
        TProbeProcessor p(Sessions);
        p.OnProcess = [](TProbeProcessor& self) {
            // The key matches in any letter case. The value is trimmed of the spaces and tab
            // around it, but the space inside the path is kept.
            EXPECT_EQ(self.ParamValue("session"), "/a b/s.uld");
            EXPECT_EQ(self.ParamValue("Oracle_Password"), "x=y"); // only the first "=" separates
            // A key that was not given yields an empty string.
            EXPECT_EQ(self.ParamValue("workspace"), "");
            // An argument without "=" gives no key, and this processor lets it pass rather than
            // refusing it.
            EXPECT_EQ(self.ParamValue("not-a-pair"), "");
            // Logger names match in any letter case: this line and the Debug line below use the
            // same logger. Only this Info line reaches the run's log, because the Debug line is
            // below the level.
            TLog::GetLogger("CMDLINE").Info("through the logger");
            // The global logger is not routed into the run's log file.
            TLog::Global().Info("not in the run's log");
            TLog::GetLogger("cmdline").Debug("below the level");
            return true;
        };
        EXPECT_TRUE(p.Run({"SESSION=  /a b/s.uld\t", "LogFile= " + Log() + " ", "oracle_password=x=y", "not-a-pair"}));
        // The log file name is trimmed like every other value.
        EXPECT_EQ(p.LogFileName(), Log());
    }
    {
        TProbeProcessor p(Sessions);
        // Run catches the exception, writes its text as an [error] line and returns false.
        p.OnProcess = [](TProbeProcessor&) -> bool { throw ETabrelayError("it broke"); };
        EXPECT_FALSE(p.Run({"logfile=" + Log()}));
    }
    // The file holds lines from both runs that named it, so the third run added to the file
    // instead of starting it afresh.
    EXPECT_EQ(LogLines(Log()), (std::vector<std::string>{"[info]\tthrough the logger", "[error]\tit broke"}));
    // Once the processor is gone, its log file receives nothing more.
    TLog::GetLogger("cmdline").Error("after the run");
    EXPECT_EQ(LogLines(Log()).size(), 2u);
}

TEST_F(CmdLine, MissingAndInvalidFilesAreErrorLinesAndFailTheRun)
{
    // The upper-case extension still counts as a session file. Its content is too little to load,
    // so the run logs the name and then "invalid session file".
    const std::string capitals = Dir.File("S.ULD");
    WriteWholeFile(capitals, "[SourceDB]\r\n");
    const std::string missing = Dir.File("no such.uld");
    const std::string workspace = Dir.File("ws.txt");
    // CRLF lines with a blank line between the two names.
    WriteWholeFile(workspace, missing + "\r\n\r\n" + capitals + "\r\n");
    // Sparse: one byte over the limit costs no disk.
    const std::string huge = Dir.File("huge.uld");
    WriteWholeFile(huge, "[Load]\r\n");
    // 64 MB is 64 << 20 = 67108864 bytes, and one byte more gives the 67108865 that the message
    // quotes.
    std::filesystem::resize_file(huge, (std::uintmax_t{64} << 20) + 1);
    struct Case {
        std::vector<std::string> Args;
        std::vector<std::string> Lines;
    } cases[] = {
        {{"session=" + capitals}, {"[info]\t" + capitals, "[error]\tinvalid session file: " + capitals}},
        {{"session=" + missing}, {"[error]\tsession file: " + missing + " not exists."}},
        {{"session=" + Dir.Path()},
         {"[error]\tsession file: " + Dir.Path() +
          " is not a regular file (it is a folder, a device or a pipe); name a file."}},
        // Refused before anything reads it: reading would never end.
        {{"session=/dev/zero"},
         {"[error]\tsession file: /dev/zero is not a regular file (it is a folder, a device or a pipe); name a file."}},
        {{"session=" + huge},
         {"[error]\tsession file: " + huge +
          " holds 67108865 bytes, more than the 64 MB it may hold; check that it is the right file."}},
        {{"workspace=/dev/zero"},
         {"[error]\tworkspace file: /dev/zero is not a regular file (it is a folder, a device or a pipe); name a "
          "file."}},
        {{"workspace=" + Dir.File("none.txt"), "session=" + capitals},
         {"[error]\tworkspace file: " + Dir.File("none.txt") + " not exists."}},
        // The blank line is skipped; the other two fail, in order.
        {{"workspace=" + workspace},
         {"[info]\t" + workspace, "[error]\tsession file: " + missing + " not exists.", "[info]\t" + capitals,
          "[error]\tinvalid session file: " + capitals}},
        {{"sql=" + Dir.File("x.sql")},
         {"[error]\tcan not execute sql file, check your parameter sql/source_sql/dest_sql."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Args[0]);
        // Removed first so that each case compares only its own run's lines.
        std::filesystem::remove(Log());
        EXPECT_FALSE(RunWithoutDatabases(c.Args));
        EXPECT_EQ(LogLines(Log()), c.Lines);
    }
    // Nothing to do is no failure.
    std::filesystem::remove(Log());
    // No session, workspace or sql key means nothing to do, so the run succeeds.
    EXPECT_TRUE(RunWithoutDatabases({}));
    EXPECT_EQ(LogLines(Log()), std::vector<std::string>{});
}

TEST_F(CmdLine, ArgumentsThatNameNoKeyStopTheRunBeforeItsLog)
{
    // Every message for an argument that names no key ends with this list.
    const std::string keys = "; the keys are session, workspace, logfile, source_sql, dest_sql, sql, parallel, "
                             "oracle_username, "
                             "oracle_password, oracle_password_file, oracle_database, oracle_mode, oracle_unicode, "
                             "postgres_username, postgres_password, postgres_server, postgres_database, postgres_port, "
                             "postgres_unicode, username, password, database, server, port, mode, ssh_password_file, "
                             "unicode (see --help)";
    struct Case {
        std::string Argument;
        std::string Message; // before the list of keys
    } cases[] = {
        {"sesion=q.ulq", "Unknown key \"sesion\""},
        // The value is not repeated: it may be a password.
        {"oracle_pasword=secret", "Unknown key \"oracle_pasword\""},
        {"not-a-pair", "The argument \"not-a-pair\" is not of the form key=value"},
        {"session=", "The key \"session\" needs a value (session=FILE)"},
        {"Workspace= \t", "The key \"Workspace\" needs a value (workspace=FILE)"},
        {"SQL=", "The key \"SQL\" needs a value (sql=FILE)"},
        {"parallel=", "The key \"parallel\" needs a whole number from 1 to 64 (parallel=N)"},
        {"parallel=0", "The key \"parallel\" needs a whole number from 1 to 64 (parallel=N)"},
        {"Parallel=65", "The key \"Parallel\" needs a whole number from 1 to 64 (parallel=N)"},
        {"parallel=2x", "The key \"parallel\" needs a whole number from 1 to 64 (parallel=N)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Argument);
        try {
            // Errors in the arguments throw out of Run instead of making it return false.
            RunWithoutDatabases({c.Argument});
            ADD_FAILURE() << "the run started";
        } catch (const ETabrelayError& e) {
            EXPECT_EQ(e.what(), c.Message + keys);
        }
        // The throw comes before the log file is opened.
        EXPECT_FALSE(std::filesystem::exists(Log()));
    }
    // Keys that may be empty, in any letter case.
    EXPECT_TRUE(RunWithoutDatabases({"Postgres_Password=", "oracle_mode=", "UNICODE=true"}));
    // The units at once, overriding config.ini for the run.
    EXPECT_TRUE(RunWithoutDatabases({"parallel= 4"}));
    // " 4" is trimmed and parsed to 4.
    EXPECT_EQ(Settings.ParallelUnits, 4);
}
