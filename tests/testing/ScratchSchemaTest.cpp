// The names of the tests' own schemas: one per test, valid for PostgreSQL
// whatever the test is called.
#include "support/ScratchSchema.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

using TLetters = TScratchSchema::TLetters;

TEST(ScratchSchemaName, FollowsTheTestAsAPlainIdentifier)
{
    struct Case {
        std::string Test;
        TLetters Letters;
        std::string Tail, Name;
    } cases[] = {
        {"Writer_EachImportMode", TLetters::Lower, "", "writer_eachimportmode"},
        {"Writer_EachImportMode", TLetters::Upper, "", "WRITER_EACHIMPORTMODE"},
        // Parameterized tests carry slashes; other bytes than ASCII letters and digits go too.
        {"Sample/Standin_Answers/3", TLetters::Lower, "", "sample_standin_answers_3"},
        {"T_Gr\u00FC\u00DFe-1", TLetters::Lower, "", "t_gr____e_1"},
        // The tail stays as given: blanks and quotes are what some tests need.
        {"Meta_Tables", TLetters::Lower, " Dict 'Schema'", "meta_tables Dict 'Schema'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Test + c.Tail);
        EXPECT_EQ(TScratchSchema::NameFor(c.Test, c.Letters, c.Tail), c.Name);
    }
}

TEST(ScratchSchemaName, LongNamesAreCutToSixtyThreeBytesAndStayApart)
{
    const std::string stem = "FaultTolerance_" + std::string(60, 'x');
    for (const std::string tail : {"", "_ref"}) {
        SCOPED_TRACE(tail);
        const std::string one = TScratchSchema::NameFor(stem + "One", TLetters::Lower, tail);
        const std::string two = TScratchSchema::NameFor(stem + "Two", TLetters::Lower, tail);
        EXPECT_EQ(one.size(), 63u);
        EXPECT_NE(one, two);
        EXPECT_TRUE(std::regex_match(one, std::regex("faulttolerance_x+_[0-9a-f]{8}" + tail))) << one;
    }
    const std::string upper = TScratchSchema::NameFor(stem, TLetters::Upper, "");
    EXPECT_TRUE(std::regex_match(upper, std::regex("FAULTTOLERANCE_X+_[0-9A-F]{8}"))) << upper;
    // Exactly 63 bytes is not cut.
    const std::string full(63, 'a');
    EXPECT_EQ(TScratchSchema::NameFor(full, TLetters::Lower, ""), full);
}

TEST(ScratchSchemaName, IsTheRunningTests)
{
    EXPECT_EQ(TScratchSchema().Name(), "scratchschemaname_istherunningtests");
    EXPECT_EQ(TScratchSchema(TLetters::Upper, "_REF").Quoted(), "\"SCRATCHSCHEMANAME_ISTHERUNNINGTESTS_REF\"");
    EXPECT_EQ(TScratchSchema(TLetters::Lower, " \"x\"").Quoted(), "\"scratchschemaname_istherunningtests \"\"x\"\"\"");
}

} // namespace
