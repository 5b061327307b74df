#include "app/UStartUp.h"
#include "settings/UDBImportSettings.h"
#include "settings/UDBReadSettings.h"
#include "settings/UErrorReportSettings.h"
#include "settings/UIniFile.h"
#include "settings/UOracleSettings.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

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
    TDBReadSettings::Load(nullptr);
    EXPECT_EQ(TDBReadSettings::ReadBuffer(), 50);
}

TEST(ConfigSettings, WriteMethodBatchRowsAndOracleFetchRows)
{
    TTempDir dir;
    struct Case {
        const char* text;
        std::string method;
        int batchRows;
        int fetchRows;
    } cases[] = {
        {"", "batch", 10000, 0},
        {"[DBImport]\r\nWriteMethod= One_By_One \r\nBatchRows=500\r\n[Oracle]\r\nFetchRows=1000\r\n", "one_by_one", 500,
         1000},
        {"[DBImport]\r\nWriteMethod=batch\r\nBatchRows=0\r\n[Oracle]\r\nFetchRows=65536\r\n", "batch", 10000, 0},
        // Kept, so that the writer can name the unknown method.
        {"[DBImport]\r\nWriteMethod=bulk\r\nBatchRows=100001\r\n[Oracle]\r\nFetchRows=-1\r\n", "bulk", 10000, 0},
        {"[DBImport]\r\nBatchRows=100000\r\n[Oracle]\r\nFetchRows=65535\r\n", "batch", 100000, 65535},
    };
    for (const auto& c : cases) {
        WriteWholeFile(dir.File("config.ini"), c.text);
        TIniFile config(dir.File("config.ini"));
        TDBImportSettings::Load(&config);
        TOracleSettings::Load(&config);
        EXPECT_EQ(TDBImportSettings::WriteMethod(), c.method) << c.text;
        EXPECT_EQ(TDBImportSettings::BatchRows(), c.batchRows) << c.text;
        EXPECT_EQ(TOracleSettings::FetchRows(), c.fetchRows) << c.text;
    }
    TDBImportSettings::Load(nullptr);
    TOracleSettings::Load(nullptr);
    EXPECT_EQ(TDBImportSettings::WriteMethod(), "batch");
    EXPECT_EQ(TOracleSettings::FetchRows(), 0); // sized by memory
}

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
    TErrorReportSettings::Load(nullptr);
    EXPECT_EQ(TErrorReportSettings::Url(), "");
}

TEST(ConfigSettings, StartUpReadsConfigIniFromTheDataFolder)
{
    TIsolatedHome home;
    StartUpProcess();
    EXPECT_EQ(TDBImportSettings::DefaultFieldType(), "");
    EXPECT_EQ(TDBReadSettings::ReadBuffer(), 50);
    EXPECT_FALSE(std::filesystem::exists(ConfigIniPath())); // never written

    WriteWholeFile(
        ConfigIniPath(),
        "[DBImport]\nDefaultFieldType=text\n[DBRead]\nReadBuffer=500\n[ErrorReport]\nUrl=http://127.0.0.1/r\n");
    StartUpProcess();
    EXPECT_EQ(TDBImportSettings::DefaultFieldType(), "text");
    EXPECT_EQ(TDBReadSettings::ReadBuffer(), 500);
    EXPECT_EQ(TErrorReportSettings::Url(), "http://127.0.0.1/r");

    // Garbage gives the defaults, not an error.
    WriteWholeFile(ConfigIniPath(), std::string("\x00\x01garbage\n[[[\n=\n", 16));
    EXPECT_NO_THROW(StartUpProcess());
    EXPECT_EQ(TDBImportSettings::DefaultFieldType(), "");
    EXPECT_EQ(TDBReadSettings::ReadBuffer(), 50);
    EXPECT_EQ(TErrorReportSettings::Url(), "");
}
