/*
 * Tests TStringList: case-insensitive name=value lookup and update, the comma-text format and its
 * round trip, and line splitting.
 */
#include "util/UStringList.h"

#include <gtest/gtest.h>

TEST(StringList, NameValueLookupIgnoresCaseAndKeepsOrder)
{
    TStringList l;
    l.Add("Server=db1");
    l.Add("PORT=5432");
    l.Add("note without value");
    l.Add("Expr=a=b");
    EXPECT_EQ(l.Values("server"), "db1");
    EXPECT_EQ(l.Values("Port"), "5432");
    // The name is the text before the first '='. A line without '=' has no name, so looking up its
    // full text gives -1.
    EXPECT_EQ(l.Values("expr"), "a=b"); // only the first "=" separates
    EXPECT_EQ(l.Values("missing"), "");
    EXPECT_EQ(l.IndexOfName("note without value"), -1);

    l.SetValue("port", "5433");
    l.SetValue("User", "");
    // The old line is replaced by the new name and value, so "PORT=5432" becomes "port=5433".
    // "User=" is appended as the fifth line.
    EXPECT_EQ(l[1], "port=5433"); // replaced in place
    EXPECT_EQ(l.Count(), 5);
    EXPECT_EQ(l.IndexOfName("user"), 4); // an empty value is kept, not dropped
    EXPECT_EQ(l.Names(3), "Expr");
    EXPECT_EQ(l.ValueFromIndex(3), "a=b");
}

TEST(StringList, CommaTextRoundTrips)
{
    const std::vector<std::vector<std::string>> lists = {
        {"a", "b", "c"}, {"with blank", "q\"uote", "com,ma", ""}, {""}, {"", ""}, {"tab\there", "ä"},
    };
    for (const auto& items : lists) {
        TStringList l(items), back;
        back.SetCommaText(l.CommaText());
        EXPECT_EQ(back.Items(), items) << l.CommaText();
    }
}

TEST(StringList, CommaTextLayout)
{
    // An item is quoted when it holds a blank or a quote, with the quote doubled. A single empty
    // item is written as "\"\"", and an empty list as "".
    EXPECT_EQ(TStringList({"a", "b c", "d\"e"}).CommaText(), "a,\"b c\",\"d\"\"e\"");
    EXPECT_EQ(TStringList({""}).CommaText(), "\"\"");
    EXPECT_EQ(TStringList().CommaText(), "");

    TStringList l;
    // An unquoted blank separates items too, so "a b" gives two. A trailing comma gives an empty
    // last item.
    l.SetCommaText("a b, \"c d\" ,e,");
    EXPECT_EQ(l.Items(), (std::vector<std::string>{"a", "b", "c d", "e", ""}));
    // An unclosed quote takes the rest of the text, comma included, as one item.
    l.SetCommaText("\"unterminated, x");
    EXPECT_EQ(l.Items(), (std::vector<std::string>{"unterminated, x"}));
    l.SetCommaText("");
    EXPECT_TRUE(l.Empty());
}

TEST(StringList, TextSplitsEveryLineEnd)
{
    TStringList l;
    // \r\n, \n and \r each end a line. A final line end adds no empty item. Text() writes \r\n
    // after every item, the last one included.
    l.SetText("a\r\nb\nc\rd\r\n\r\ne");
    EXPECT_EQ(l.Items(), (std::vector<std::string>{"a", "b", "c", "d", "", "e"}));
    EXPECT_EQ(TStringList({"x", "y"}).Text(), "x\r\ny\r\n");
    l.SetText("only\n");
    EXPECT_EQ(l.Items(), (std::vector<std::string>{"only"}));
}
