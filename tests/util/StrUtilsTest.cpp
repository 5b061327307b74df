/*
 * Tests the string helpers: trimming that removes only bytes up to U+0020, ASCII-only case folding
 * and comparison, StrToBool and BoolToStr, and StrToIntDef's handling of junk and overflow.
 */
#include "util/UExceptions.h"
#include "util/UStrUtils.h"

#include <gtest/gtest.h>

TEST(StrUtils, TrimRemovesControlsAndBlanksOnly)
{
    // \x01 and \x1f are controls and \x20 is a blank, so all of them go.
    EXPECT_EQ(Trim(" \t\r\n\x01 abc \x1f\x20"), "abc");
    EXPECT_EQ(Trim("  a b  "), "a b");
    EXPECT_EQ(Trim(""), "");
    EXPECT_EQ(Trim("   "), "");
    // A non-breaking space (UTF-8 C2 A0) is above U+0020 and stays.
    EXPECT_EQ(Trim("\xC2\xA0x\xC2\xA0"), "\xC2\xA0x\xC2\xA0");
    EXPECT_EQ(TrimLeft("  a  "), "a  ");
    EXPECT_EQ(TrimRight("  a  "), "  a");
}

TEST(StrUtils, CaseFoldingIsAsciiOnly)
{
    EXPECT_EQ(UpperCase("abc-xyz_09"), "ABC-XYZ_09");
    EXPECT_EQ(LowerCase("ÄBC"), "Äbc"); // bytes of Ä are left alone
    EXPECT_TRUE(SameText("SourceDB", "sourcedb"));
    EXPECT_FALSE(SameText("ä", "Ä"));
    EXPECT_FALSE(SameText("abc", "abcd"));
    EXPECT_TRUE(StartsText("PASS", "password=x"));
    EXPECT_TRUE(EndsText(".ULD", "a.uld"));
    // The index is zero-based and case-insensitive: "server" starts at byte 9 of
    // "postgres_server=x".
    EXPECT_EQ(PosText("SERVER", "postgres_server=x"), 9u);
    EXPECT_EQ(PosText("x", ""), std::string::npos);
}

TEST(StrUtils, StrToBoolAcceptsWordsAndIntegers)
{
    struct Case {
        const char* text;
        bool value;
    } cases[] = {{"True", true}, {"true", true}, {"FALSE", false}, {"-1", true},
                 {"0", false},   {"1", true},    {"2", true},      {" 0 ", false}};
    for (const auto& c : cases)
        EXPECT_EQ(StrToBool(c.text), c.value) << c.text;
    for (const char* bad : {"", "yes", "1.5", "T"}) {
        EXPECT_THROW(StrToBool(bad), EConvertError) << bad;
        // StrToBoolDef returns the default for the same inputs that make StrToBool throw
        // EConvertError.
        EXPECT_TRUE(StrToBoolDef(bad, true)) << bad;
    }
    // Without the second argument, true is written as "-1"; with it, as a word.
    EXPECT_EQ(BoolToStr(true), "-1");
    EXPECT_EQ(BoolToStr(false), "0");
    EXPECT_EQ(BoolToStr(true, true), "True");
    EXPECT_EQ(BoolToStr(false, true), "False");
}

TEST(StrUtils, IntegerTexts)
{
    EXPECT_EQ(StrToIntDef(" 42 ", 0), 42);
    EXPECT_EQ(StrToIntDef("-7", 0), -7);
    EXPECT_EQ(StrToIntDef("+7", 0), 7);
    EXPECT_EQ(StrToIntDef("7x", 50), 50);
    EXPECT_EQ(StrToIntDef("", 50), 50);
    // A number past int range gives the default.
    EXPECT_EQ(StrToIntDef("99999999999999999999", 50), 50);
}
