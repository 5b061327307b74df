/*
 * Tests TQuotedList. Plain parts are written unquoted, and parts that need it are quoted with
 * their quotes doubled. Loose quotes in older values stay text, SplitParts reports which separator
 * ends each part, and awkward parts survive a round trip.
 */
#include "util/UQuotedList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using TTexts = std::vector<std::string>;

} // namespace

TEST(QuotedList, WritesPlainlyWhatReadsBackPlainly)
{
    // Each case is checked both ways: Join must give the text, and Split must give the parts back.
    // The empty list matches "".
    const struct {
        TTexts parts;
        const char* text;
    } cases[] = {
        {{}, ""},
        {{"ID", "NAME", "Line No"}, "ID|NAME|Line No"},
        {{"a", "", "b"}, "a||b"},
        {{"Grüße", "日本語", "a;b", "a,b", "mid\"quote"}, "Grüße|日本語|a;b|a,b|mid\"quote"},
        // A separator, a leading quote, or outer blanks the trimmed value
        // would lose.
        {{"a|b"}, "\"a|b\""},
        {{"\"quoted\""}, "\"\"\"quoted\"\"\""},
        {{" padded ", "tab\t"}, "\" padded \"|\"tab\t\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TQuotedList::Join(c.parts, '|'), c.text);
        EXPECT_EQ(TQuotedList::Split(c.text, '|'), c.parts) << c.text;
    }
    // The separators of an enclosing list are quoted too.
    EXPECT_EQ(TQuotedList::Join({"a|b", "c;d", "e"}, ';', "|"), "\"a|b\";\"c;d\";e");
}

TEST(QuotedList, SplitsValuesOfOlderFilesAsBefore)
{
    // The whole value's outer blanks are dropped ("  1|3  " gives 1 and 3), but blanks inside a
    // part stay (" b "). A value of only blanks gives no parts.
    const struct {
        const char* value;
        TTexts parts;
    } cases[] = {
        {"", {}},
        {"   ", {}},
        {"  1|3  ", {"1", "3"}},
        {"a| b |c", {"a", " b ", "c"}},
        {"a||", {"a", "", ""}},
        {"|", {"", ""}},
        // A quote that does not close a part stays text.
        {"\"a\"b|c", {"\"a\"b", "c"}},
        {"\"open|c", {"\"open", "c"}},
        {"YYYY-MM-DD\"T\"HH24|x", {"YYYY-MM-DD\"T\"HH24", "x"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TQuotedList::Split(c.value, '|'), c.parts) << c.value;
}

TEST(QuotedList, TellsWhichSeparatorEndsEachPart)
{
    // "\"b|c\"" ends at '|' and keeps its inner '|'. The empty part lies between ';' and '|'. The
    // last part has '\0' as its EndedBy.
    const auto parts = TQuotedList::SplitParts("a;\"b|c\"|\"d;e\";|f", "|;");
    const std::vector<std::pair<std::string, char>> expected = {
        {"a", ';'}, {"b|c", '|'}, {"d;e", ';'}, {"", '|'}, {"f", '\0'}};
    ASSERT_EQ(parts.size(), expected.size());
    for (std::size_t i = 0; i < parts.size(); ++i) {
        EXPECT_EQ(parts[i].Text, expected[i].first) << i;
        EXPECT_EQ(parts[i].EndedBy, expected[i].second) << i;
    }
}

TEST(QuotedList, AnyPartRoundTrips)
{
    const TTexts tricky = {"|", "\"", "\"|\"", "\"\"", " ", "a\"|\"b", "", "x|", "|x", "\"a\" b", "end\""};
    for (const auto& part : tricky) {
        // Each part is tested first with "z" after it, then all of them together in one list.
        const TTexts parts = {part, "z"};
        EXPECT_EQ(TQuotedList::Split(TQuotedList::Join(parts, '|'), '|'), parts) << part;
    }
    EXPECT_EQ(TQuotedList::Split(TQuotedList::Join(tricky, '|'), '|'), tricky);
}
