/*
 * Tests how settings are read from config.ini, case by case. Each case writes text to a temporary
 * config.ini, opens it as a TIniFile and reads it through one settings class, then checks the
 * values, or for run settings the refusal message. TDBReadSettings and TErrorReportSettings keep
 * what Load read for their accessors, so those tests end with Load(nullptr) and check the
 * defaults. The last two tests cover the search order for config.ini and how StartUpProcess loads
 * the file found.
 */
#include "app/UStartUp.h"
#include "settings/UDBReadSettings.h"
#include "settings/UErrorReportSettings.h"
#include "settings/UIniFile.h"
#include "settings/URunSettings.h"
#include "support/TempDir.h"
#include "util/UExceptions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

// DBRead ReadBuffer is used unless it is absent, unreadable or 50, which is the default; then
// Unload's value applies, as in 50/200 giving 200 and "lots"/9 giving 9. Negative values become 0.
// The fetch size follows the buffer only within 1..65535 and is otherwise 50, so 0 and 70000 give
// 50.
TEST(ConfigSettings, ReadBufferFollowsDBReadThenUnload)
{
    TTempDir dir;
    struct Case {
        const char* text;
        int buffer;
        int fetchSize;
    } cases[] = {
        {"", 50, 50},
        {"[DBRead]\r\nReadBuffer=50\r\n[Unload]\r\nReadBuffer=200\r\n", 200, 200},
        {"[DBRead]\r\nReadBuffer=100\r\n[Unload]\r\nReadBuffer=200\r\n", 100, 100},
        {"[Unload]\r\nReadBuffer=300\r\n", 300, 300},
        {"[DBRead]\r\nReadBuffer=0\r\n", 0, 50},
        {"[DBRead]\r\nReadBuffer=70000\r\n", 70000, 50},
        {"[DBRead]\r\nReadBuffer=65535\r\n", 65535, 65535},
        {"[DBRead]\r\nReadBuffer=-3\r\n", 0, 50},
        {"[DBRead]\r\nReadBuffer=lots\r\n[Unload]\r\nReadBuffer=9\r\n", 9, 9},
    };
    for (const auto& c : cases) {
        WriteWholeFile(dir.File("config.ini"), c.text);
        TIniFile config(dir.File("config.ini"));
        TDBReadSettings::Load(&config);
        EXPECT_EQ(TDBReadSettings::ReadBuffer(), c.buffer) << c.text;
        EXPECT_EQ(TDBReadSettings::ReaderFetchSize(), c.fetchSize) << c.text;
    }
    // Loading with no file must return the buffer to its default of 50.
    TDBReadSettings::Load(nullptr);
    EXPECT_EQ(TDBReadSettings::ReadBuffer(), 50);
}

// FetchRows is expected to keep values in 1..65535 and to turn anything else into 0, so 65536 and
// -1 give 0.
TEST(ConfigSettings, OracleFetchRows)
{
    TTempDir dir;
    struct Case {
        const char* text;
        int fetchRows;
    } cases[] = {
        {"", 0},
        {"[Oracle]\r\nFetchRows=1000\r\n", 1000},
        {"[Oracle]\r\nFetchRows=65536\r\n", 0},
        {"[Oracle]\r\nFetchRows=-1\r\n", 0},
        {"[Oracle]\r\nFetchRows=65535\r\n", 65535},
    };
    for (const auto& c : cases) {
        WriteWholeFile(dir.File("config.ini"), c.text);
        TIniFile config(dir.File("config.ini"));
        EXPECT_EQ(TRunSettings::Read(&config).OracleFetchRows, c.fetchRows) << c.text;
    }
    EXPECT_EQ(TRunSettings::Read(nullptr).OracleFetchRows, 0); // sized by memory
}

// Each case lists only its fields that differ from the defaults. The second case shows that values
// are trimmed and case does not matter (" One_By_One ", "BATCH"), and an empty WriteMethod gives
// batch. Refusals name the file, section and key=value, plus the accepted range: BatchRows
// 1..100000, ParallelUnits 1..64.
TEST(ConfigSettings, RunSettingsAreCheckedWhenRead)
{
    using enum TRunSettings::TWriteMethod;
    TTempDir dir;
    struct Case {
        const char* text;
        std::string refusal; // empty: accepted
        TRunSettings::TWriteMethod method = Batch;
        int batchRows = TRunSettings::DefaultBatchRows;
        TRunSettings::TCommit commit = TRunSettings::TCommit::Unit;
        bool snapshot = true, nullWords = false;
        int units = 1;
    } cases[] = {
        {"", ""},
        {"[DBImport]\r\nWriteMethod= One_By_One \r\nBatchRows=500\r\nCommit=BATCH\r\nSourceSnapshot=0\r\n"
         "NullWords=1\r\nParallelUnits=64\r\n",
         "", OneByOne, 500, TRunSettings::TCommit::Batch, false, true, 64},
        {"[DBImport]\r\nWriteMethod=\r\nBatchRows=100000\r\nCommit=unit\r\n", "", Batch, 100000},
        {"[DBImport]\r\nWriteMethod=bulk\r\n",
         "config.ini [DBImport] WriteMethod=bulk is not a write method: use \"batch\" or \"one_by_one\""},
        {"[DBImport]\r\nBatchRows=0\r\n",
         "config.ini [DBImport] BatchRows=0 is not a number of rows: use a whole number from 1 to 100000"},
        {"[DBImport]\r\nBatchRows=100001\r\n",
         "config.ini [DBImport] BatchRows=100001 is not a number of rows: use a whole number from 1 to 100000"},
        {"[DBImport]\r\nCommit=sometimes\r\n",
         "config.ini [DBImport] Commit=sometimes is not a commit mode: use \"unit\" or \"batch\""},
        {"[DBImport]\r\nNullWords=yes\r\n",
         "config.ini [DBImport] NullWords=yes is not a switch: use 1 (on) or 0 (off)"},
        {"[DBImport]\r\nParallelUnits=65\r\n",
         "config.ini [DBImport] ParallelUnits=65 is not a number of units: use a whole number from 1 to 64"},
    };
    for (const auto& c : cases) {
        WriteWholeFile(dir.File("config.ini"), c.text);
        TIniFile config(dir.File("config.ini"));
        // An accepted case must expect no refusal; a thrown ETabrelayError must carry exactly the
        // expected message.
        try {
            const TRunSettings s = TRunSettings::Read(&config);
            EXPECT_EQ(c.refusal, "") << c.text;
            EXPECT_EQ(s.WriteMethod, c.method) << c.text;
            EXPECT_EQ(s.BatchRows, c.batchRows) << c.text;
            EXPECT_EQ(s.Commit, c.commit) << c.text;
            EXPECT_EQ(s.SourceSnapshot, c.snapshot) << c.text;
            EXPECT_EQ(s.NullWords, c.nullWords) << c.text;
            EXPECT_EQ(s.ParallelUnits, c.units) << c.text;
        } catch (const ETabrelayError& e) {
            EXPECT_EQ(e.what(), c.refusal) << c.text;
        }
    }
}

// The URL is trimmed, and Timeout must be in 1..600. Zero, 601 or text all fall back to 30.
TEST(ConfigSettings, ErrorReportUrlAndTimeout)
{
    TTempDir dir;
    struct Case {
        const char* text;
        std::string url;
        int timeout;
    } cases[] = {
        {"", "", 30},
        {"[ErrorReport]\r\nUrl= https://reports.example/tabrelay \r\nTimeout=5\r\n", "https://reports.example/tabrelay",
         5},
        {"[ErrorReport]\r\nTimeout=0\r\n", "", 30},
        {"[ErrorReport]\r\nTimeout=601\r\n", "", 30},
        {"[ErrorReport]\r\nTimeout=600\r\n", "", 600},
        {"[ErrorReport]\r\nTimeout=soon\r\n", "", 30},
    };
    for (const auto& c : cases) {
        WriteWholeFile(dir.File("config.ini"), c.text);
        TIniFile config(dir.File("config.ini"));
        TErrorReportSettings::Load(&config);
        EXPECT_EQ(TErrorReportSettings::Url(), c.url) << c.text;
        EXPECT_EQ(TErrorReportSettings::Timeout(), c.timeout) << c.text;
    }
    // Loading with no file clears the URL again.
    TErrorReportSettings::Load(nullptr);
    EXPECT_EQ(TErrorReportSettings::Url(), "");
}

// The candidates are checked in order: user config folder, the older data-home "Tabrelay" folder,
// then the given system folder. FindConfigIni gives the first existing file, or "" when there is
// none, and each step below adds a file of higher priority.
TEST(ConfigSettings, TheFirstConfigIniFoundIsRead)
{
    TIsolatedHome home;
    TTempDir system;
    const std::string user = home.ConfigHome() + "/tabrelay/config.ini";
    const std::string older = home.DataHome() + "/Tabrelay/config.ini";
    const std::vector<std::string> candidates = ConfigIniCandidates(system.Path());
    EXPECT_EQ(candidates, (std::vector<std::string>{user, older, system.File("config.ini")}));
    EXPECT_EQ(FindConfigIni(candidates), "");
    WriteWholeFile(system.File("config.ini"), "");
    EXPECT_EQ(FindConfigIni(candidates), system.File("config.ini"));
    std::filesystem::create_directories(home.DataHome() + "/Tabrelay");
    WriteWholeFile(older, "");
    EXPECT_EQ(FindConfigIni(candidates), older);
    std::filesystem::create_directories(home.ConfigHome() + "/tabrelay");
    WriteWholeFile(user, "");
    EXPECT_EQ(FindConfigIni(candidates), user);
    // A folder of the name is no file.
    std::filesystem::remove(user);
    std::filesystem::create_directories(user);
    // A folder at the user path is skipped, so the older file is found again.
    EXPECT_EQ(FindConfigIni(candidates), older);
}

// StartUpProcess with no config.ini gives the defaults and an empty ConfigIniInUse. ConfigIniPath
// still names the user path, and nothing is created there.
TEST(ConfigSettings, StartUpReadsConfigIniFromTheConfigFolder)
{
    TIsolatedHome home;
    StartUpProcess();
    EXPECT_EQ(ConfiguredRunSettings().DefaultFieldType, "");
    EXPECT_EQ(TDBReadSettings::ReadBuffer(), 50);
    EXPECT_EQ(ConfigIniInUse(), "");
    EXPECT_EQ(ConfigIniPath(), home.ConfigHome() + "/tabrelay/config.ini");
    EXPECT_FALSE(std::filesystem::exists(ConfigIniPath())); // never written
    std::filesystem::create_directories(home.ConfigHome() + "/tabrelay");

    // These plain "\n" line ends must read the same as the "\r\n" used in the other tests.
    WriteWholeFile(
        ConfigIniPath(),
        "[DBImport]\nDefaultFieldType=text\n[DBRead]\nReadBuffer=500\n[ErrorReport]\nUrl=http://127.0.0.1/r\n");
    StartUpProcess();
    EXPECT_EQ(ConfigIniInUse(), ConfigIniPath());
    EXPECT_EQ(ConfiguredRunSettings().DefaultFieldType, "text");
    EXPECT_EQ(TDBReadSettings::ReadBuffer(), 500);
    EXPECT_EQ(TErrorReportSettings::Url(), "http://127.0.0.1/r");

    // A refused run setting is told when a run asks for the settings.
    WriteWholeFile(ConfigIniPath(), "[DBImport]\nBatchRows=none\n");
    StartUpProcess();
    // StartUpProcess must not throw on a bad run setting; the refusal comes from
    // ConfiguredRunSettings.
    EXPECT_THROW(ConfiguredRunSettings(), ETabrelayError);

    // Garbage gives the defaults, not an error.
    WriteWholeFile(ConfigIniPath(), std::string("\x00\x01garbage\n[[[\n=\n", 16));
    EXPECT_NO_THROW(StartUpProcess());
    EXPECT_EQ(ConfiguredRunSettings().DefaultFieldType, "");
    EXPECT_EQ(TDBReadSettings::ReadBuffer(), 50);
    EXPECT_EQ(TErrorReportSettings::Url(), "");
    EXPECT_EQ(ConfiguredRunSettings().BatchRows, TRunSettings::DefaultBatchRows);
}
