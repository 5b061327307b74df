/*
 * Tests the date format detector, its pattern table and the two helpers it rests on. The detector
 * walks a fixed table of format and pattern rows in order. It returns the format of the first row
 * whose regular expression matches the prepared text, or "Cannot Detect" when none does. TRegex is
 * the expression wrapper that reports where each group lies. TDateLocaleTranslator turns the
 * settings' own designators and month names into English ones, so patterns written for English
 * text can match them.
 */
#include "ValuesTestSettings.h"

#include "util/UExceptions.h"
#include "values/UDateFormatDetector.h"
#include "values/UDateLocaleTranslator.h"
#include "values/URegex.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

TEST(DateFormatDetector, TableHoldsEveryRowOnceAndInOrder)
{
    const auto& table = TDateFormatDetector::Table();
    // Because both sets also hold 88 entries, no format and no pattern appears twice in the table.
    ASSERT_EQ(table.size(), 88u);
    std::set<std::string> formats, patterns;
    for (const auto& e : table) {
        formats.insert(e.Format);
        patterns.insert(e.Pattern);
        // Kept as name=value pairs keyed by pattern elsewhere.
        EXPECT_EQ(e.Pattern.find('='), std::string::npos) << e.Pattern;
    }
    EXPECT_EQ(formats.size(), 88u);
    EXPECT_EQ(patterns.size(), 88u);
    // The first row, a middle row and the last row pin the order, and detection depends on that
    // order.
    EXPECT_EQ(table.front().Format, "dd/mon/yyyy:hh24:mi:ss TZR");
    EXPECT_EQ(table[58].Format, "ISODate");
    EXPECT_EQ(table.back().Format, "Excel DateTime");
    // Expanded component texts, including the classes that really hold "|".
    EXPECT_EQ(table[2].Pattern, R"(^(1[0-2]|0?[0-9])/([1|2][0-9]|3[0-1]|0?[0-9])/(\d{4})$)");
    // Row 13 takes only centuries 19 and 20, two-digit months and two-digit days, which is why
    // compact text such as 18991230 is not detected.
    EXPECT_EQ(table[13].Pattern, R"(^(19|20)(\d{2})(1[0-2]|0[0-9])([1|2][0-9]|3[0-1]|0[0-9])$)");
    // The two raw literals join into one pattern, and the offset after the seconds is optional.
    EXPECT_EQ(table[59].Pattern, R"(^(\d{4})-(1[0-2]|0?[0-9])-([1|2][0-9]|3[0-1]|0?[0-9])\s+(2[0-4]|1[0-9]|0?[0-9]):)"
                                 R"(([0-5]?[0-9]):(0?[0-9]|[1-5][0-9])[+|-]?(2[0-4]|1[0-9]|0?[0-9]):?([0-5]?[0-9])?$)");

    const auto& components = TDateFormatDetector::Components();
    // Component 4 matches any run of characters that are not digits, spaces, hyphens or
    // backslashes.
    ASSERT_EQ(components.size(), 14u);
    EXPECT_EQ(components.front().Name, "YEAR_4_REG");
    EXPECT_EQ(components[4].Pattern, R"(([^\d\s\-\\]*))");
    EXPECT_EQ(components.back().Name, "F9_REG");
}

TEST(DateFormatDetector, DetectsTheFirstMatchingRow)
{
    // A first field of 13 is no month, so the mm/dd/yyyy row fails on "13/02/2014" and dd/mm/yyyy
    // is the next row to match.
    struct Case {
        const char* value;
        const char* format;
    } cases[] = {
        // Ambiguous day and month: month first wins by order.
        {"01/02/2014", "mm/dd/yyyy"},
        {"13/02/2014", "dd/mm/yyyy"},
        {"1/2/14", "mm/dd/yy"},
        {"31/12/14", "dd/mm/yy"},
        // Compact dates and spreadsheet serials.
        {"20140131", "yyyymmdd"},
        {"20140131103000", "yyyymmddhh24miss"},
        {"140131", "yymmdd"},
        {"201401", "yyyymm"},
        {"41640", "Excel Date"},
        {"0.5", "Excel Time"},
        {"41640.25", "Excel DateTime"},
        {"123456", "Cannot Detect"},
        {"2014013", "Cannot Detect"},
        {"18991230", "Cannot Detect"}, // only centuries 19 and 20 are compact dates
        // Prepared text: trimmed, upper-cased, unquoted.
        {"  '2014-01-31'  ", "yyyy-mm-dd"},
        {"\"'2014-01-31'\"", "yyyy-mm-dd"},
        {"2014-01-31t10:00:00", "yyyy-mm-ddThh24:mi:ss"},
        {"\t2014-01-31 10:00:00\r\n", "yyyy-mm-dd hh24:mi:ss"},
        // Fractions.
        {"2014-01-31 10:00:00.5", "yyyy-mm-dd hh24:mi:ss.f"},
        {"2014-01-31 10:00:00.12", "yyyy-mm-dd hh24:mi:ss.ff"},
        {"2014-01-31 10:00:00.123", "yyyy-mm-dd hh24:mi:ss.fff"},
        {"2014-01-31 10:00:00.1234567", "yyyy-mm-dd hh24:mi:ss.fffffff"},
        {"2014-01-31-10.00.00.123456", "yyyy-mm-dd-hh24.mi.ss.ffffff"},
        // Offsets and zone names.
        {"31/Jan/2014:10:00:00 +0100", "dd/mon/yyyy:hh24:mi:ss TZR"},
        {"2014-01-31 10:00:00.1234567 +05:30", "yyyy-mm-dd hh24:mi:ss.fffffff TZR"},
        {"2014-01-31 10:00:00.123456-08", "yyyy-mm-dd hh24:mi:ss.ffffffTZR"},
        {"2014-01-31 10:00:00+05:30", "yyyy-mm-dd hh24:mi:ssTZR"},
        {"2014-01-31T10:00:00.123+0100", "yyyy-mm-ddThh24:mi:ss.fffTZR"},
        {"2014-01-31T10:00:00Z", "yyyy-mm-ddThh24:mi:ssZ"},
        {"Fri, 31 Jan 2014 10:00:00 +0100", "dy, dd mon yyyy hh24:mi:ss TZR"},
        {"Thu Jan 30 2014 10:00:00 GMT+0100", "dy mon dd yyyy hh24:mi:ss GMTTZR"},
        {"Fri Jan 31 10:00:00 +0100 2014", "dy mon dd hh24:mi:ss TZR yyyy"},
        {"2014-01-31 10:00:00 UTC", "yyyy-mm-dd hh24:mi:ss UTC"},
        {"ISODate(\"2014-01-31T10:00:00.000Z\")", "ISODate"},
        // Month names, designators and other separators.
        {"Jan 31 2014 10:00AM", "mon dd yyyy hh:miAM"},
        {"Jan 31 2014 10:00:00:000PM", "mon dd yyyy hh:mi:ss:fffAM"},
        {"31 Jan 2014", "dd mon yyyy"},
        {"31 Mär 2014", "dd mon yyyy"},
        {"Jan 31, 2014", "mon dd, yyyy"},
        {"31-JAN-14", "dd-mon-yy"},
        {"10:00:00 PM", "hh24:mi:ss AM"},
        {"2014/01/31 PM 10:00:00", "yyyy/mm/dd AM hh:mi:ss"},
        {"01.02.2014.", "dd.mm.yyyy."},
        {"2014_01_31 10_00_00", "yyyy_mm_dd hh24_mi_ss"},
        {"2014:01:31 10:00:00", "yyyy:mm:dd hh24:mi:ss"},
        {"2014/01/31 10:00:00.123", "yyyy.mm.dd hh24:mi:ss.fff"}, // unescaped dots
        {"14-01-31 10:00", "dd-mm-yy hh24:mi"},                   // year-first pattern
        {"|5/02/2014", "dd/mm/yyyy"},                             // "[1|2]" holds the bar
        {"", "Cannot Detect"},
        {"not a date", "Cannot Detect"},
    };
    TDateFormatDetector detector;
    for (const auto& c : cases)
        EXPECT_EQ(detector.Detect(c.value), c.format) << "value: " << c.value;
}

TEST(DateFormatDetector, InvalidUtf8NeitherMatchesNorFails)
{
    // Bytes that are not valid UTF-8 must make Detect return the no-match text, not throw.
    TDateFormatDetector detector;
    // Source data may hold stray bytes: they match nothing, even in a month word.
    EXPECT_EQ(detector.Detect("31 \xFF\xFE 2014"), "Cannot Detect");
    // A single stray byte after an otherwise matching ISO date is enough to prevent a match.
    EXPECT_EQ(detector.Detect("2014-01-31\xC3"), "Cannot Detect");
}

TEST(Regex, BadPatternRaisesAndGroupsReportTheirPlace)
{
    // An unbalanced group is rejected when the expression is built, not when it is matched.
    EXPECT_THROW(TRegex("(unclosed"), ETabrelayError);
    TRegex re(R"(^(\d+)(x)?-(\d+)$)");
    TRegex::TMatchData m;
    // Begin and End are offsets into the subject, and End is one past the last character. Group 1
    // spans "12" from 0 to 2, and group 3 starts after the hyphen at 3.
    ASSERT_TRUE(re.Match("12-345", m));
    EXPECT_EQ(m.Begin(1), 0u);
    EXPECT_EQ(m.End(1), 2u);
    // Optional group 2 took no part in the match, so Matched is false rather than the group giving
    // an empty span.
    EXPECT_FALSE(m.Matched(2));
    EXPECT_EQ(m.Begin(3), 3u);
    // A failed match also clears the groups that the previous successful match left in the match
    // data.
    EXPECT_FALSE(re.Match("", m));
    EXPECT_FALSE(m.Matched(1));
}

TEST(DateLocaleTranslator, ReplacesLocalDesignatorsAndMonthNames)
{
    // CommaSettings supply the local designators and month names used below, and they are looked
    // up case-sensitively.
    TDateLocaleTranslator de(CommaSettings());
    EXPECT_TRUE(de.HasLocalAmPm("10:00 nachm."));
    EXPECT_FALSE(de.HasLocalAmPm("10:00 NACHM.")); // case-sensitive
    // Only the first occurrence of each designator is replaced, so the second "vorm." stays as it
    // was.
    EXPECT_EQ(de.ReplaceLocalAmPm("10:00 vorm. / vorm. nachm."), "10:00 AM / vorm. PM");
    EXPECT_TRUE(de.HasLocalMonthName("31 Mär 2014"));
    EXPECT_FALSE(de.HasLocalMonthName("31 mär 2014"));
    // One occurrence per month, months in order.
    EXPECT_EQ(de.ReplaceLocalMonthNames("Mär Dez Mär"), "mar dec Mär");

    TDateLocaleTranslator en(DotSettings());
    // English month names also come out lower-cased.
    EXPECT_EQ(en.ReplaceLocalMonthNames("Jan 31 2014"), "jan 31 2014");

    // With no designators and no month names set, nothing counts as local and the text passes
    // through unchanged.
    TRegionalSettings blank = DotSettings();
    blank.TimeAMString.clear();
    blank.TimePMString.clear();
    blank.ShortMonthNames.fill("");
    TDateLocaleTranslator none(blank);
    EXPECT_FALSE(none.HasLocalAmPm("10:00 AM"));
    EXPECT_EQ(none.ReplaceLocalAmPm("10:00 AM"), "10:00 AM");
    EXPECT_FALSE(none.HasLocalMonthName("Jan"));
}

TEST(DateLocaleTranslator, NamesMonthsAndDesignators)
{
    // MonthOfName ignores case and accepts English and local names in short and full form, also
    // with a trailing dot. A fragment such as "Ju", an unknown word and the empty string give 0.
    TDateLocaleTranslator de(CommaSettings());
    struct Case {
        const char* word;
        int month;
    } months[] = {{"jan", 1},       {"JAN", 1},   {"January", 1},  {"Sept", 9}, {"Mär", 3}, {"März", 3}, {"Dez", 12},
                  {"Dezember", 12}, {"Okt.", 10}, {"Oktober", 10}, {"Ju", 0},   {"Foo", 0}, {"", 0}};
    for (const auto& c : months)
        EXPECT_EQ(de.MonthOfName(c.word), c.month) << c.word;

    // MeridiemOf gives 1 for AM and 2 for PM, in English or local spelling, and -1 for text it
    // does not know. Empty text gives 0, so a missing designator differs from a bad one.
    struct Meridiem {
        const char* text;
        int value;
    } meridiems[] = {{"", 0}, {"AM", 1}, {"pm", 2}, {"p.m.", 2}, {"vorm.", 1}, {"nachm.", 2}, {"XM", -1}};
    for (const auto& c : meridiems)
        EXPECT_EQ(de.MeridiemOf(c.text), c.value) << c.text;
}
