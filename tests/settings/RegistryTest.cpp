/*
 * Tests the registry emulation, which keeps keys as sections of one ini file under the config
 * home. Reading a missing string value creates it empty, the store is kept at mode 0600, binary
 * values round-trip and a missing one creates no file, and listing subkeys gives direct children
 * once. A TIsolatedHome in each test gives a fresh config home, so the tests share no store.
 */
#include "settings/UIniFile.h"
#include "settings/URegistry.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

TEST(Registry, ReadingAMissingValueCreatesItEmpty)
{
    TIsolatedHome home;
    const std::string key = "Software\\Kestrova\\Tabrelay";
    // The store path follows the isolated config home.
    EXPECT_EQ(RegistryFilePath(), home.ConfigHome() + "/Kestrova/registry.ini");
    EXPECT_EQ(ReadRegString(key, "NotShowLaunch"), "");
    TIniFile store(RegistryFilePath());
    // After the read the value exists in the file, empty.
    EXPECT_TRUE(store.ValueExists(key, "NotShowLaunch"));

    WriteRegString(key, "NotShowLaunch", "-1");
    // Value names are looked up ignoring case.
    EXPECT_EQ(ReadRegString(key, "notshowlaunch"), "-1");

    struct stat st {};
    ASSERT_EQ(::stat(RegistryFilePath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u); // it holds saved connections
}

TEST(Registry, AStoreReadableByOthersIsNarrowedToItsOwnerOnTheNextWrite)
{
    TIsolatedHome home;
    std::filesystem::create_directories(home.ConfigHome() + "/Kestrova");
    // A store that already exists with a wider mode, made by other means.
    WriteWholeFile(RegistryFilePath(), "[Software\\Kestrova\\PostgresList\\old]\r\nServer=db\r\n");
    ASSERT_EQ(::chmod(RegistryFilePath().c_str(), 0644), 0);

    WriteRegString("Software\\Kestrova\\PostgresList\\old", "Password", "0123456789abcdef");
    struct stat st {};
    ASSERT_EQ(::stat(RegistryFilePath().c_str(), &st), 0);
    // One write narrows it to 0600 and keeps its earlier content, as the read of Server shows.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(ReadRegString("Software\\Kestrova\\PostgresList\\old", "Server"), "db");
}

TEST(Registry, BinaryValuesRoundTripAndMissingOnesCreateNothing)
{
    TIsolatedHome home;
    const std::string key = "Software\\Kestrova\\OracleList\\prod";
    EXPECT_TRUE(ReadRegBinary(key, "Password").empty());
    // Reading a missing binary value creates no store, unlike ReadRegString.
    EXPECT_FALSE(std::filesystem::exists(RegistryFilePath()));

    // Zero bytes at the start and inside must survive the round trip.
    const std::vector<unsigned char> bytes = {0x00, 0xFF, 0x10, 0x00, 'a'};
    WriteRegBinary(key, "Password", bytes);
    EXPECT_EQ(ReadRegBinary(key, "Password"), bytes);
    WriteRegBinary(key, "Empty", {});
    EXPECT_TRUE(ReadRegBinary(key, "Empty").empty());
}

TEST(Registry, ListsDirectSubkeysOnce)
{
    TIsolatedHome home;
    WriteRegString("Software\\Kestrova\\OracleList\\prod", "User", "a");
    WriteRegString("Software\\Kestrova\\OracleList\\Test db", "User", "b");
    WriteRegString("Software\\Kestrova\\OracleList\\prod\\Deeper", "X", "c");
    WriteRegString("Software\\Kestrova\\PostgresList\\other", "User", "d");
    // Only the first level below the key is listed, so prod\Deeper adds nothing and prod appears
    // once; names keep blanks and case; keys under another list do not count.
    EXPECT_EQ(RegSubKeys("Software\\Kestrova\\OracleList").Items(), (std::vector<std::string>{"prod", "Test db"}));
    EXPECT_TRUE(RegSubKeys("Software\\Kestrova\\Nothing").Empty());
    // Key lookup ignores case, and values come as name=value.
    EXPECT_EQ(RegReadValues("software\\kestrova\\oraclelist\\prod").Items(), (std::vector<std::string>{"User=a"}));
}
