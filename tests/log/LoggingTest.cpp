/*
 * Checks the in-memory side of logging. Loggers are looked up by name ignoring case, and each
 * appender has its own minimum level. Lines follow a stamp-then-tag layout, and the memory
 * appender trims itself and can be read while another thread logs. The debug log is fed by the
 * global logger, and exception reports get short captions. TMemoryLogAppender takes a level and a
 * character limit, where 0 means unbounded, as the unbounded test shows.
 */
#include "log/UDebugHelper.h"
#include "log/UExceptionReport.h"
#include "log/ULog.h"
#include "log/UMemoryLogAppender.h"

#include <gtest/gtest.h>

#include <atomic>
#include <regex>
#include <string>
#include <thread>
#include <vector>

TEST(Logging, LoggerNamesIgnoreCase)
{
    EXPECT_EQ(&TLog::GetLogger("cmdline"), &TLog::GetLogger("CmdLine"));
    EXPECT_EQ(&TLog::Global(), &TLog::GetLogger("GLOBAL"));
    EXPECT_NE(&TLog::GetLogger("cmdline"), &TLog::Global());
}

TEST(Logging, EachAppenderGetsTheLevelsAtOrAboveItsOwn)
{
    TLogger logger;
    // errors takes only Error and Fatal, so it ends with 2 of the 5 lines while all keeps every
    // one.
    TMemoryLogAppender all(TLogLevel::Debug, 0), errors(TLogLevel::Error, 0);
    logger.AddAppender(&all);
    logger.AddAppender(&errors);
    logger.Debug("d");
    logger.Info("i");
    logger.Warn("w");
    logger.Error("e");
    logger.Fatal("f");
    const std::vector<std::string> lines = all.Lines();
    ASSERT_EQ(lines.size(), 5u);
    ASSERT_EQ(errors.Lines().size(), 2u);
    const std::regex stamp(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d:\d{3}\t)");
    const char* expected[] = {"[debug]\td", "[info]\ti", "[warn]\tw", "[error]\te", "[fatal]\tf"};
    for (int i = 0; i < 5; ++i) {
        std::smatch m;
        // In memory a line starts with the bare stamp and a tab, followed by the bracketed level,
        // a tab and the message.
        ASSERT_TRUE(std::regex_search(lines[i], m, stamp)) << lines[i];
        EXPECT_EQ(m.position(), 0);
        EXPECT_EQ(m.suffix().str(), expected[i]);
    }
    EXPECT_TRUE(errors.Lines()[0].ends_with("[error]\te"));

    // After removal the appender keeps the lines it already had but receives no new ones.
    logger.RemoveAppender(&errors);
    logger.Fatal("only one");
    EXPECT_EQ(errors.Lines().size(), 2u);
    // GetText joins the kept lines with CR LF.
    EXPECT_EQ(all.GetText().find("\r\n") != std::string::npos, true);
}

TEST(Logging, MemoryLogIsTrimmedOnlyEveryThousandLines)
{
    // The 1024-character limit is checked only on every thousandth append, so the first 1000 lines
    // of over 100 characters each stay whole.
    TMemoryLogAppender log(TLogLevel::Debug, 1024);
    const std::string longLine(100, 'x');
    for (int i = 0; i < 1000; ++i)
        log.Append(longLine + std::to_string(i));
    EXPECT_EQ(log.Lines().size(), 1000u); // far beyond 1024 characters, still untouched

    const std::string before = log.GetText() + "\r\n";
    // The 1001st append triggers the trim. The whole text becomes a single line of exactly 1024
    // characters: six dots, then the last 1018 characters of the text including the new line.
    log.Append("last");
    const std::vector<std::string> lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    const std::string& kept = lines[0];
    EXPECT_EQ(kept.size(), 1024u);
    EXPECT_TRUE(kept.starts_with("......"));
    EXPECT_TRUE(kept.ends_with("\tlast"));
    // The tail is the end of the text as it was, cut mid-line if need be.
    const std::string joined = before + kept.substr(kept.rfind("\r\n") + 2);
    // 1024 kept minus 6 dots leaves 1018 characters. These must equal the end of the old text plus
    // CR LF plus the new line's text.
    EXPECT_EQ(kept.substr(6), joined.substr(joined.size() - 1018));

    log.Clear();
    EXPECT_EQ(log.GetText(), "");
}

TEST(Logging, UnboundedMemoryLogKeepsEverything)
{
    TMemoryLogAppender log(TLogLevel::Debug, 0);
    // 2500 appends pass two thousand-line checks, yet with limit 0 nothing is ever cut.
    for (int i = 0; i < 2500; ++i)
        log.Append("line");
    EXPECT_EQ(log.Lines().size(), 2500u);
}

// The SSH tunnel's pump logs from its own thread while the window reads the
// log: each copy read meanwhile holds whole lines, never fewer than before.
TEST(Logging, MemoryLogIsReadWhileAnotherThreadLogs)
{
    TLogger logger;
    TMemoryLogAppender log(TLogLevel::Debug, 0);
    logger.AddAppender(&log);
    constexpr std::size_t Count = 20000;
    std::atomic<bool> done = false;
    std::thread pump([&] {
        for (std::size_t i = 0; i < Count; ++i)
            logger.Info("pumped");
        done = true;
    });
    std::size_t seen = 0;
    bool whole = true;
    // The loop stops early once a read shows fewer lines than the read before, or a last line that
    // is not a full pumped entry.
    while (!done && whole) {
        const std::vector<std::string> lines = log.Lines();
        // A half-written last line would not end with the whole tag and message.
        whole = lines.size() >= seen && (lines.empty() || lines.back().ends_with("[info]\tpumped"));
        seen = lines.size();
    }
    pump.join();
    EXPECT_TRUE(whole) << "after " << seen << " lines";
    // All 20000 lines arrive, none lost to the concurrent reads.
    EXPECT_EQ(log.Lines().size(), Count);
}

TEST(Logging, DebugLogFollowsTheGlobalLogger)
{
    // The debug text is global, so it is cleared first to keep the check independent of what other
    // tests logged.
    TDebugHelper::ClearDebugLog();
    TLog::Global().Debug("trace step");
    EXPECT_NE(TDebugHelper::GetDebugText().find("[debug]\ttrace step"), std::string::npos);
    TDebugHelper::ClearDebugLog();
    EXPECT_EQ(TDebugHelper::GetDebugText(), "");
}

TEST(Logging, ReportCaptionShortensThreeKnownKinds)
{
    // Only an assertion failure, an access violation at the very start of the message and a UniDAC
    // message get a short caption. An access violation behind a prefix, and any other text, is
    // kept whole.
    struct Case {
        const char* message;
        const char* caption;
    } cases[] = {
        {"Assertion failure (x.cpp, line 3)", "Assertion failure"},
        {"Access violation at address 0040A1B2 in module", "Memory Error"},
        {"Error: Access violation at address 0040A1B2", "Error: Access violation at address 0040A1B2"},
        {"UniDAC: connection lost", "Database Error"},
        {"table not found", "table not found"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExceptionReportCaption(c.message), c.caption) << c.message;
}
