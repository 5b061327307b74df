/*
 * Checks that a default-constructed TRegionalSettings holds the C locale's data, that FromLocale
 * falls back to it for unknown names, and that a TNumberFormatParser keeps the settings that were
 * current when it was constructed.
 */
#include "ValuesTestSettings.h"

#include "values/UNumberFormatParser.h"
#include "values/URegionalSettings.h"

#include <gtest/gtest.h>

TEST(RegionalSettings, CLocaleDataAndFallback)
{
    const TRegionalSettings c;
    EXPECT_EQ(c.DecimalSeparator, ".");
    EXPECT_EQ(c.ThousandSeparator, "");
    EXPECT_EQ(c.ShortMonthNames[0], "Jan");
    EXPECT_EQ(c.LongDayNames[0], "Sunday");
    // The defaults are what the C library says about "C"; an unknown
    // locale falls back to them instead of failing.
    for (const char* name : {"C", "POSIX", "C.UTF-8", "xx_NOWHERE.UTF-8"})
        EXPECT_EQ(TRegionalSettings::FromLocale(name), c) << name;
}

TEST(RegionalSettings, ObjectsTakeTheCurrentSettingsWhenCreated)
{
    // The global settings are saved here and restored at the end, so later tests see them
    // unchanged.
    const TRegionalSettings saved = TRegionalSettings::Current();
    TNumberFormatParser before;
    TRegionalSettings::SetCurrent(CommaSettings());
    TNumberFormatParser after;
    EXPECT_EQ(TRegionalSettings::Current().DecimalSeparator, ",");
    EXPECT_EQ(after.DetectNumberFormat("1,234"), TNumberFormat::nfNethedland);
    TRegionalSettings::SetCurrent(DotSettings());
    // `after` still reports nfNethedland although dot settings are now current.
    EXPECT_EQ(after.DetectNumberFormat("1,234"), TNumberFormat::nfNethedland); // read once
    TNumberFormatParser dot;
    // The same "1,234" gives nfNormal because `dot` was constructed under dot settings.
    EXPECT_EQ(dot.DetectNumberFormat("1,234"), TNumberFormat::nfNormal);
    TRegionalSettings::SetCurrent(saved);
    (void)before;
}
