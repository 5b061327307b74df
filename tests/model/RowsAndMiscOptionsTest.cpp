/*
 * Tests how the row-selection and miscellaneous options load from and save to the "Load" section
 * of a session file. Keys that are missing or unparsable fall back to defaults, and saving appends
 * each object's keys after those already written. The tests also cover how the options compare
 * with IsSame, when a part of the rows is selected, the skip-versus-total check, the error limit,
 * and the default log path built from a time point.
 */
#include "model/UConvertMiscOptions.h"
#include "model/UConvertRowsSelectOptions.h"
#include "model/USessionFileReader.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

TEST(RowsAndMiscOptions, SessionWithoutTheKeysReadsAllRowsFiftyErrorsNoLog)
{
    TTempDir dir;
    const std::string f = dir.File("s.uld");
    WriteWholeFile(f, "[Load]\r\nConvertType=TableToTable\r\n");
    TConvertRowsSelectOptions rows;
    // The fields start at non-default values to show that loading resets keys absent from the file
    // rather than keeping what was there.
    rows.LoadRowsType = "Part";
    rows.LoadRows = 3;
    rows.SkipRows = 4;
    rows.LoadFromFile(TSessionFileReader(f, "Load"));
    EXPECT_EQ(rows.LoadRowsType, "");
    EXPECT_EQ(rows.LoadRows, 0);
    EXPECT_EQ(rows.SkipRows, 0);
    EXPECT_FALSE(rows.SelectsRows());
    TConvertMiscOptions misc;
    misc.ErrorsToAllow = 1;
    misc.LogFile = "x";
    misc.LoadFromFile(TSessionFileReader(f, "Load"));
    EXPECT_EQ(misc.ErrorsToAllow, 50);
    EXPECT_EQ(misc.LogFile, "");
    // A missing file too.
    misc.LoadFromFile(TSessionFileReader(dir.File("missing.uld"), "Load"));
    EXPECT_EQ(misc.ErrorsToAllow, 50);
}

TEST(RowsAndMiscOptions, NonIntegersReadAsDefaults)
{
    TTempDir dir;
    const std::string f = dir.File("s.uld");
    // "ten", "1.5" and an empty value all fail to parse as integers and load as the defaults 0, 0
    // and 50.
    WriteWholeFile(f, "[Load]\r\nLoadRows=ten\r\nSkipRows=1.5\r\nErrorsToAllow=\r\n");
    TConvertRowsSelectOptions rows;
    rows.LoadFromFile(TSessionFileReader(f, "Load"));
    EXPECT_EQ(rows.LoadRows, 0);
    EXPECT_EQ(rows.SkipRows, 0);
    TConvertMiscOptions misc;
    misc.LoadFromFile(TSessionFileReader(f, "Load"));
    EXPECT_EQ(misc.ErrorsToAllow, 50);
}

TEST(RowsAndMiscOptions, RoundTripInKeyOrder)
{
    TTempDir dir;
    const std::string f = dir.File("s.uld");
    TConvertRowsSelectOptions rows;
    rows.LoadRowsType = "Part";
    rows.LoadRows = 5;
    rows.SkipRows = 10;
    // Both objects save into the same section. The expected text shows the row keys first and the
    // misc keys after them, each line ending in CR LF, and the path's space written unquoted.
    rows.SaveToFile(f, "Load");
    TConvertMiscOptions misc;
    misc.ErrorsToAllow = 0;
    misc.LogFile = "/home/u/run 1.log";
    misc.SaveToFile(f, "Load");
    EXPECT_EQ(ReadWholeFile(f), "[Load]\r\nLoadRowsType=Part\r\nLoadRows=5\r\nSkipRows=10\r\n"
                                "ErrorsToAllow=0\r\nLogFile=/home/u/run 1.log\r\n");
    TConvertRowsSelectOptions rowsBack;
    rowsBack.LoadFromFile(TSessionFileReader(f, "Load"));
    EXPECT_TRUE(rowsBack.IsSame(rows));
    TConvertMiscOptions miscBack;
    miscBack.LoadFromFile(TSessionFileReader(f, "Load"));
    EXPECT_TRUE(miscBack.IsSame(misc));
}

TEST(RowsAndMiscOptions, IsSameSeesEveryKey)
{
    TConvertRowsSelectOptions a;
    a.LoadRowsType = "Part";
    // The unary + turns each captureless lambda into a plain function pointer, so the braced list
    // has a single element type.
    for (auto change : {+[](TConvertRowsSelectOptions& o) { o.LoadRowsType = "PART"; },
                        +[](TConvertRowsSelectOptions& o) { o.LoadRows = 1; },
                        +[](TConvertRowsSelectOptions& o) { o.SkipRows = 1; }}) {
        TConvertRowsSelectOptions b = a;
        EXPECT_TRUE(a.IsSame(b));
        change(b);
        EXPECT_FALSE(a.IsSame(b));
    }
    TConvertMiscOptions m;
    for (auto change :
         {+[](TConvertMiscOptions& o) { o.ErrorsToAllow = 49; }, +[](TConvertMiscOptions& o) { o.LogFile = "a"; }}) {
        TConvertMiscOptions n = m;
        change(n);
        EXPECT_FALSE(m.IsSame(n));
    }
    EXPECT_FALSE(a.IsSame(m)) << "another class is never the same";
}

TEST(RowsSelectOptions, PartModeAndTheSkipCheck)
{
    struct Case {
        const char* type;
        int skip;
        std::int64_t total;
        bool selects;
        const char* error;
    };
    const Case cases[] = {
        {"Part", 10, 10, true, "Error: Skip rows (10) >= Total rows (10)"},
        {"PART", 10, 11, true, ""},
        {"part", 0, 0, true, ""},
        // An unknown count is no error here: rows are skipped by reading.
        {"Part", 10, 0, true, ""},
        {"Part", 10, -1, true, ""},
        {"All", 10, 5, false, ""},
        {"", 10, 5, false, ""},
        {" Part", 10, 5, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.skip) + " " + std::to_string(c.total));
        TConvertRowsSelectOptions o;
        o.LoadRowsType = c.type;
        o.SkipRows = c.skip;
        EXPECT_EQ(o.SelectsRows(), c.selects);
        EXPECT_EQ(o.SkipRowsError(c.total), c.error);
    }
}

TEST(MiscOptions, ErrorLimitIsPassedOnlyWhenExceeded)
{
    struct Case {
        int allowed;
        std::int64_t failed;
        bool passed;
    };
    // The limit is passed only when failures exceed the allowance: 50 of 50 is not passed, 51 is.
    // An allowance of 0 or -1 is never passed, even with 1000000 or 5 failures.
    const Case cases[] = {{50, 50, false}, {50, 51, true}, {0, 1000000, false}, {-1, 5, false}, {1, 2, true}};
    for (const Case& c : cases) {
        TConvertMiscOptions o;
        o.ErrorsToAllow = c.allowed;
        EXPECT_EQ(o.ErrorLimitPassed(c.failed), c.passed) << c.allowed << " " << c.failed;
    }
}

TEST(MiscOptions, DefaultLogFileIsTodayInTheDataFolder)
{
    TIsolatedHome home;
    // tm_year counts from 1900 and tm_mon from 0. With local noon and tm_isdst = -1, mktime picks
    // the DST state itself and the instant stays on the intended calendar day.
    std::tm tm{};
    tm.tm_year = 2014 - 1900;
    tm.tm_mon = 0;
    tm.tm_mday = 31;
    tm.tm_hour = 12;
    tm.tm_isdst = -1;
    const auto when = std::chrono::system_clock::from_time_t(std::mktime(&tm));
    EXPECT_EQ(TConvertMiscOptions::DefaultLogFile(when), home.DataHome() + "/Tabrelay/20140131.log");
}

} // namespace
