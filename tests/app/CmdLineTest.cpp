// The command line's processor in the process, without databases.
#include "app/UCmdLineProcessor.h"
#include "app/UDBConvertCmdLineProcessor.h"
#include "engine/UTaskSession.h"
#include "log/ULog.h"
#include "model/USessionKinds.h"
#include "model/USessionObjectFactory.h"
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
    bool IsSessionFile(const std::string& fileName) const override { return TSessionKinds::IsSessionFile(fileName); }
    std::unique_ptr<TTaskSession> LoadSession(const std::string& fileName) override
    {
        throw ETabrelayError("unexpected load of " + fileName);
    }
};

// Process hands the arguments to a test function.
class TProbeProcessor : public TCmdLineProcessor {
public:
    using TCmdLineProcessor::TCmdLineProcessor;
    std::function<bool(TProbeProcessor&)> OnProcess;

protected:
    bool Process() override { return OnProcess(*this); }
};

class CmdLine : public ::testing::Test {
protected:
    std::string Log() const { return Dir.File("run.log"); }
    // Runs the processor without database factories: the logon succeeds at once.
    bool RunWithoutDatabases(std::vector<std::string> args)
    {
        args.push_back("logfile=" + Log());
        TDBConvertCmdLineProcessor processor(Sessions, nullptr, nullptr);
        return processor.Run(args);
    }

    TIsolatedHome Home;
    TTempDir Dir;
    TNoSessions Sessions;
};

} // namespace

TEST_F(CmdLine, ArgumentsLogFileAndEscapingErrors)
{
    {
        TProbeProcessor p(Sessions);
        EXPECT_FALSE(p.Run({}));
    }
    {
        TProbeProcessor p(Sessions);
        p.OnProcess = [](TProbeProcessor& self) {
            EXPECT_EQ(self.ParamValue("session"), "/a b/s.uld");
            EXPECT_EQ(self.ParamValue("Oracle_Password"), "x=y"); // only the first "=" separates
            EXPECT_EQ(self.ParamValue("workspace"), "");
            EXPECT_EQ(self.ParamValue("not-a-pair"), "");
            TLog::GetLogger("CMDLINE").Info("through the logger");
            TLog::Global().Info("not in the run's log");
            TLog::GetLogger("cmdline").Debug("below the level");
            return true;
        };
        EXPECT_TRUE(p.Run({"SESSION=  /a b/s.uld\t", "LogFile= " + Log() + " ", "oracle_password=x=y", "not-a-pair"}));
        EXPECT_EQ(p.LogFileName(), Log());
    }
    {
        TProbeProcessor p(Sessions);
        p.OnProcess = [](TProbeProcessor&) -> bool { throw ETabrelayError("it broke"); };
        EXPECT_FALSE(p.Run({"logfile=" + Log()}));
    }
    EXPECT_EQ(LogLines(Log()), (std::vector<std::string>{"[info]\tthrough the logger", "[error]\tit broke"}));
    // Once the processor is gone, its log file receives nothing more.
    TLog::GetLogger("cmdline").Error("after the run");
    EXPECT_EQ(LogLines(Log()).size(), 2u);
}

TEST_F(CmdLine, MissingAndInvalidFilesAreErrorLinesAndFailTheRun)
{
    const std::string capitals = Dir.File("S.ULD");
    WriteWholeFile(capitals, "[SourceDB]\r\n");
    const std::string missing = Dir.File("no such.uld");
    const std::string workspace = Dir.File("ws.txt");
    WriteWholeFile(workspace, missing + "\r\n\r\n" + capitals + "\r\n");
    struct Case {
        std::vector<std::string> Args;
        std::vector<std::string> Lines;
    } cases[] = {
        {{"session=" + capitals}, {"[info]\t" + capitals, "[error]\tinvalid session file: " + capitals}},
        {{"session=" + missing}, {"[error]\tsession file: " + missing + " not exists."}},
        {{"session=" + Dir.Path()}, {"[error]\tsession file: " + Dir.Path() + " not exists."}},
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
        std::filesystem::remove(Log());
        EXPECT_FALSE(RunWithoutDatabases(c.Args));
        EXPECT_EQ(LogLines(Log()), c.Lines);
    }
    // Nothing to do is no failure.
    std::filesystem::remove(Log());
    EXPECT_TRUE(RunWithoutDatabases({"x=y"}));
    EXPECT_EQ(LogLines(Log()), std::vector<std::string>{});
}
