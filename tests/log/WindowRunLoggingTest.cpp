/*
 * Checks logging during a window run of TApp. TTestApp's RunGUI calls a body the test supplies.
 * The fixture sets the command line, collects exception reports into a vector and clears the debug
 * log. During the run, info lines go only to the debug log, while errors also reach the exception
 * log and the error collector TExceptionStat. Both are detached once the run ends, and outside a
 * window run nothing is reported.
 */
#include "app/UApp.h"
#include "log/UDebugHelper.h"
#include "log/UExceptionLog.h"
#include "log/UExceptionReport.h"
#include "log/UExceptionStat.h"
#include "log/ULog.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

// An application whose window run is a function of the test.
class TTestApp : public TApp {
public:
    std::function<void()> Body;
    // Each test sets Body before calling Run, since RunGUI calls it directly.
    void RunGUI() override { Body(); }
};

class WindowRunLogging : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An empty argument list makes Run take the window path, unlike the x=y run in the last
        // test.
        TApp::SetCommandLine("/opt/tabrelay/Tabrelay", {});
        // Reports collects each message a report would show. TearDown resets the handler to
        // nullptr so later tests see none.
        SetExceptionReportHandler([this](const std::string& m) { Reports.push_back(m); });
        TDebugHelper::ClearDebugLog();
    }
    void TearDown() override { SetExceptionReportHandler(nullptr); }

    TIsolatedHome Home;
    std::vector<std::string> Reports;
};

} // namespace

TEST_F(WindowRunLogging, InfoGoesToDebugLogOnlyErrorsAlsoToExceptionLogAndCollector)
{
    TTestApp app;
    const std::string exceptionLog = ExceptionLogPath("Tabrelay");
    app.Body = [&] {
        EXPECT_TRUE(IsGUIMode());
        TLog::Global().Info("opened window");
        EXPECT_FALSE(TExceptionStat::HasErrors());
        EXPECT_FALSE(std::filesystem::exists(exceptionLog));

        TLog::Global().Error("lost connection");
        EXPECT_TRUE(TExceptionStat::HasErrors());
        // ShowIfAny reports only when errors were collected and then clears them, so the second
        // call with nothing new shows nothing.
        TExceptionStat::ShowIfAny("Convert failed");
        EXPECT_EQ(Reports, std::vector<std::string>{"Convert failed"});
        EXPECT_FALSE(TExceptionStat::HasErrors());

        TExceptionStat::ShowIfAny("nothing new");
        EXPECT_EQ(Reports.size(), 1u);
    };
    EXPECT_EQ(app.Run(), ExitSuccess);

    const std::string debug = TDebugHelper::GetDebugText();
    EXPECT_NE(debug.find("[debug]\tStart Tabrelay"), std::string::npos);
    EXPECT_NE(debug.find("[info]\topened window"), std::string::npos);
    EXPECT_NE(debug.find("[error]\tlost connection"), std::string::npos);

    // The exception log receives only error lines, each stamped and ending in CR LF.
    const std::string fileText = ReadWholeFile(exceptionLog);
    EXPECT_EQ(fileText.find("opened window"), std::string::npos);
    EXPECT_NE(fileText.find("] [error]\tlost connection\r\n"), std::string::npos);

    // After the window run the appender and the collector are detached.
    TLog::Global().Error("after the window");
    EXPECT_EQ(ReadWholeFile(exceptionLog).find("after the window"), std::string::npos);
    EXPECT_FALSE(TExceptionStat::HasErrors());
}

TEST_F(WindowRunLogging, HandleExceptionLogsShowsAndClearsCollector)
{
    TTestApp app;
    app.Body = [&] {
        TLog::Global().Error("earlier error");
        // HandleException logs the message as an error, reports it and clears the collector,
        // including the earlier error.
        app.HandleException("Cannot open table");
        EXPECT_EQ(Reports, std::vector<std::string>{"Cannot open table"});
        EXPECT_FALSE(TExceptionStat::HasErrors());
    };
    app.Run();
    EXPECT_NE(ReadWholeFile(ExceptionLogPath("Tabrelay")).find("[error]\tCannot open table"), std::string::npos);
}

TEST_F(WindowRunLogging, ErrorsOutsideTheWindowAreNotShown)
{
    TApp::SetCommandLine("/opt/tabrelay/Tabrelay", {"x=y"});
    TTestApp app;
    app.Body = [] { FAIL() << "an unattended run must not start the window"; };
    // With an argument the run is unattended, and x=y is no runnable command line. Run fails
    // without reaching the window, and HandleException afterwards reports nothing.
    EXPECT_EQ(app.Run(), ExitRunFailed); // nothing ran the command line
    app.HandleException("hidden");
    EXPECT_TRUE(Reports.empty());
    EXPECT_FALSE(IsGUIMode());
}
