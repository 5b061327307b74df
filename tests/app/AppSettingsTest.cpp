/*
 * Tests that TAppSettings keeps ShowLaunch inverted in the "NotShowLaunch" registry value. Stored
 * "-1", "1" and "True" read as hidden, and "", "0" and unknown text read as shown. Load creates
 * the value when it is absent.
 */
#include "app/UAppSettings.h"
#include "settings/URegistry.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

TEST(AppSettings, ShowLaunchIsStoredInverted)
{
    TIsolatedHome home;
    struct Case {
        const char* stored;
        bool showLaunch;
    } cases[] = {{"", true}, {"0", true}, {"-1", false}, {"1", false}, {"True", false}, {"junk", true}};
    for (const auto& c : cases) {
        WriteRegString(TAppSettings::RegKey, "NotShowLaunch", c.stored);
        TAppSettings::Load();
        EXPECT_EQ(TAppSettings::ShowLaunch, c.showLaunch) << c.stored;
    }

    TAppSettings::ShowLaunch = false;
    TAppSettings::Save();
    EXPECT_EQ(ReadRegString(TAppSettings::RegKey, "NotShowLaunch"), "-1");
    TAppSettings::ShowLaunch = true;
    TAppSettings::Save();
    EXPECT_EQ(ReadRegString(TAppSettings::RegKey, "NotShowLaunch"), "0");
}

TEST(AppSettings, MissingValueMeansShowAndIsCreated)
{
    TIsolatedHome home;
    // Set false first, so the check proves that Load itself turned it back on.
    TAppSettings::ShowLaunch = false;
    TAppSettings::Load();
    EXPECT_TRUE(TAppSettings::ShowLaunch);
    EXPECT_EQ(RegReadValues(TAppSettings::RegKey).Items(), std::vector<std::string>{"NotShowLaunch="});
}
