/*
 * Checks the file side of logging. An appender bound to a logger writes stamped lines tagged with
 * their level and ending in CR LF, while AppendLogLine adds a stamped line with no level tag. An
 * empty file name writes nothing, and an unwritable path raises EInOutError naming the path. Lines
 * from threads appending at once stay whole, and the exception log sits under the data home. Files
 * live in a TTempDir, and the data home comes from TIsolatedHome.
 */
#include "log/UExceptionLog.h"
#include "log/UFileLogAppender.h"
#include "log/ULogger.h"
#include "support/TempDir.h"
#include "util/UExceptions.h"
#include "util/UStringList.h"

#include <gtest/gtest.h>

#include <regex>
#include <thread>
#include <vector>

TEST(LogFile, LinesAreStampedTaggedAndEndWithCrLf)
{
    TTempDir dir;
    TLogger logger;
    TFileLogAppender appender(dir.File("run.log"), TLogLevel::Info);
    logger.AddAppender(&appender);
    // Debug is below the appender's Info level, so the regex below leaves no room for this line.
    logger.Debug("not written");
    logger.Info("/data/a.uld");
    // AppendLogLine writes to the file directly, bypassing the logger, so its line has the
    // bracketed stamp but no level tag, as the second half of the regex shows.
    AppendLogLine(dir.File("run.log"), "12 records");

    const std::string text = ReadWholeFile(dir.File("run.log"));
    const std::regex layout(R"(\[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d:\d{3}\] \[info\]\t/data/a\.uld\r\n)"
                            R"(\[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d:\d{3}\] 12 records\r\n)");
    EXPECT_TRUE(std::regex_match(text, layout)) << text;
}

TEST(LogFile, EmptyFileNameWritesNothing)
{
    TFileLogAppender appender("", TLogLevel::Debug);
    EXPECT_NO_THROW(appender.Append("x"));
}

TEST(LogFile, UnwritableFileRaisesInOutErrorNamingIt)
{
    TTempDir dir;
    // The folder is never created, so opening the file fails.
    const std::string path = dir.File("missing-folder/run.log");
    try {
        AppendLogLine(path, "x");
        FAIL() << "no error";
    } catch (const EInOutError& e) {
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
}

TEST(LogFile, ConcurrentWritersNeverInterleave)
{
    TTempDir dir;
    const std::string path = dir.File("shared.log");
    const std::string payload(300, 'p');
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t)
        writers.emplace_back([&, t] {
            for (int i = 0; i < 250; ++i)
                AppendLogLine(path, "w" + std::to_string(t) + payload);
        });
    for (auto& w : writers)
        w.join();

    TStringList lines;
    lines.SetText(ReadWholeFile(path));
    // 4 writers times 250 lines gives 1000. A torn or merged write would change the count or break
    // the regex for some line.
    ASSERT_EQ(lines.Count(), 1000);
    const std::regex line(R"(\[[^\]]+\] w[0-3]p{300})");
    for (const auto& l : lines.Items())
        ASSERT_TRUE(std::regex_match(l, line)) << l;
}

TEST(LogFile, ExceptionLogLivesInTheProgramsDataFolder)
{
    TIsolatedHome home;
    EXPECT_EQ(ExceptionLogPath("Copy"), home.DataHome() + "/Copy/exception.log");
}
