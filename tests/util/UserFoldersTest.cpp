/*
 * Checks that AppDataFolder creates a per-application folder under the data home and returns its
 * path with a trailing slash, the same on a second call, and raises ETabrelayError when the folder
 * cannot be created.
 */
#include "support/TempDir.h"
#include "util/UExceptions.h"
#include "util/UUserFolders.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(UserFolders, AppDataFolderIsCreatedOnceAndEndsWithSlash)
{
    TIsolatedHome home;
    const std::string folder = AppDataFolder("Tabrelay");
    EXPECT_EQ(folder, home.DataHome() + "/Tabrelay/");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(AppDataFolder("Tabrelay"), folder);
}

TEST(UserFolders, AppDataFolderThatCannotBeCreatedRaises)
{
    TTempDir dir;
    WriteWholeFile(dir.File("plainfile"), "x");
    // Pointing XDG_DATA_HOME at a plain file makes creating the subfolder fail; the message names
    // that path without the slash.
    TScopedEnv data("XDG_DATA_HOME", dir.File("plainfile").c_str());
    try {
        AppDataFolder("Tabrelay");
        FAIL() << "no error";
    } catch (const ETabrelayError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot create \"" + dir.File("plainfile") + "/Tabrelay\"");
    }
}
