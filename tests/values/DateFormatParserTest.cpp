/*
 * Tests the date format parsers, which turn generic detector formats into the format language of a
 * database kind and rewrite values so that kind can read them. The base parser and the Oracle
 * parser keep generic formats. The PostgreSQL parser translates them into to_timestamp templates
 * and builds SQL expressions and format literals from them. It also strips from values what
 * to_timestamp cannot read: offsets, local names and surplus fraction digits. Column helpers feed
 * sample rows to detection, the matchers choose the parser and field type per field, and
 * KeptValuesOf tells the row loop which values it may bind unparsed.
 */
#include "ValuesTestSettings.h"

#include "db/oracle/UOracleDateFormatParser.h"
#include "db/postgres/UPostgresDateFormatParser.h"
#include "util/UExceptions.h"
#include "values/UDateFormatMatcher.h"
#include "values/UTableDateFormatMatcher.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

// A value, the format it is parsed under and the text ParseValue must return.
struct ValueCase {
    const char* value;
    const char* format;
    const char* expected;
};

void ExpectParsed(TDateFormatParser& parser, const ValueCase& c)
{
    // Value and format are printed on failure, since the cases run in loops.
    EXPECT_EQ(parser.ParseValue(c.value, c.format), c.expected)
        << "value: \"" << c.value << "\" format: \"" << c.format << "\"";
}

} // namespace

TEST(PostgresDateFormatParser, TranslatesGenericFormatsIntoTemplates)
{
    struct Case {
        const char* generic;
        const char* translated;
    } cases[] = {
        {"yyyy-mm-dd hh24:mi:ss", "YYYY-MM-DD HH24:MI:SS"},
        {"yyyy-mm-dd hh24:mi:ss.fffffff TZR", "YYYY-MM-DD HH24:MI:SS.US TZR"},
        {"yyyy-mm-dd hh24:mi:ss.f", "YYYY-MM-DD HH24:MI:SS.MS"},
        {"yyyy-mm-ddThh24:mi:ss.fffTZR", R"(YYYY-MM-DD"T"HH24:MI:SS.MSTZR)"},
        {"mon dd yyyy hh:mi:ss:fffAM", "MON DD YYYY HH:MI:SS:MSAM"},
        {"dy mon dd yyyy hh24:mi:ss GMTTZR", R"(DY MON DD YYYY HH24:MI:SS GM"T"TZR)"},
        {"Excel DateTime", "EXCEL DATETIME"},
        {"Excel Time", "EXCEL TIME"},
        {"ISODate", "ISODATE"},
        {"Cannot Detect", "CANNOT DETECT"},
        {"CANNOT DETECT", "CANNOT DETECT"},
        {"fffffffffffff", "USMS"}, // runs longer than 12 are cut from the left
    };
    // Generic tokens become upper-case template tokens: f and fff become MS, and fffffff becomes
    // US. A T is quoted as literal text, even the T inside GMT. Names that are not layouts, such
    // as Excel DateTime or Cannot Detect, are only upper-cased, and text already upper-case stays
    // as it is.
    TPostgresDateFormatParser pg(DotSettings());
    for (const auto& c : cases)
        EXPECT_EQ(pg.TranslateFormat(c.generic), c.translated) << c.generic;
    // The default is the PostgreSQL spelling of the generic default yyyy-mm-dd hh24:mi:ss.
    EXPECT_EQ(pg.GetDefaultFormat(), "YYYY-MM-DD HH24:MI:SS");
}

TEST(DateFormatParser, FormatNamesOfEveryKind)
{
    const auto& table = TDateFormatDetector::Table();

    // PostgreSQL: 88 generic formats give 84 templates.
    TPostgresDateFormatParser pg(DotSettings());
    const TStringList& names = pg.GetFormatNames();
    // "Auto Detect" comes first, then each distinct template once: 1 plus 84 gives 85 names, none
    // repeated.
    ASSERT_EQ(names.Count(), 85);
    EXPECT_EQ(names[0], "Auto Detect");
    std::set<std::string> distinct(names.Items().begin(), names.Items().end());
    EXPECT_EQ(distinct.size(), 85u);
    // Each name keeps the place where its first generic format stands.
    int next = 1;
    std::set<std::string> seen;
    for (const auto& e : table) {
        std::string t = pg.TranslateFormat(e.Format);
        if (seen.insert(t).second) {
            EXPECT_EQ(names[next++], t) << e.Format;
        }
    }
    EXPECT_EQ(names[1], "DD/MON/YYYY:HH24:MI:SS TZR");
    EXPECT_EQ(names[84], "EXCEL DATETIME");
    // A template shared by several generic formats stands for the last of them.
    EXPECT_EQ(pg.GenericFormatOf("YYYY-MM-DD HH24:MI:SS.MS"), "yyyy-mm-dd hh24:mi:ss.fff");
    // The lookup ignores case, so the lower-case "us" template still finds its generic format.
    EXPECT_EQ(pg.GenericFormatOf("yyyy-mm-dd hh24:mi:ss.us"), "yyyy-mm-dd hh24:mi:ss.fffffffff");
    EXPECT_EQ(pg.GenericFormatOf("DD/MM/YYYY"), "dd/mm/yyyy");
    // A name that is no known template comes back unchanged.
    EXPECT_EQ(pg.GenericFormatOf("my own"), "my own");

    // The base and Oracle speak generic formats: all 88 stay distinct.
    TDateFormatParser base(DotSettings());
    TOracleDateFormatParser oracle(DotSettings());
    // Both kinds list "Auto Detect" and then every table format unchanged, 1 plus 88 names, and
    // both use the generic default.
    for (TDateFormatParser* p : {&base, static_cast<TDateFormatParser*>(&oracle)}) {
        const TStringList& generic = p->GetFormatNames();
        // ClassName tells the two kinds apart in failure messages.
        ASSERT_EQ(generic.Count(), 89) << p->ClassName();
        EXPECT_EQ(generic[0], "Auto Detect");
        for (std::size_t i = 0; i < table.size(); ++i)
            EXPECT_EQ(generic[static_cast<int>(i) + 1], table[i].Format);
        EXPECT_EQ(p->GetDefaultFormat(), "yyyy-mm-dd hh24:mi:ss");
    }
}

TEST(PostgresDateFormatParser, SqlFormats)
{
    struct Case {
        const char* format;
        const char* sql;
    } cases[] = {
        {"YYYY-MM-DD HH24:MI:SS", "YYYY-MM-DD HH24:MI:SS"},
        {"yyyy-mm-dd hh24:mi:ss", "YYYY-MM-DD HH24:MI:SS"},
        {"YYYY-MM-DD HH24:MI:SS.USTZR", "YYYY-MM-DD HH24:MI:SS.US"},
        {"YYYY-MM-DD HH24:MI:SS TZR", "YYYY-MM-DD HH24:MI:SS"},
        {"EXCEL DATETIME", "YYYY-MM-DD HH24:MI:SS"},
        {"EXCEL DATE", "YYYY-MM-DD"},
        {"EXCEL TIME", "HH24:MI:SS"},
        {"ISODATE", R"(YYYY-MM-DD"T"HH24:MI:SS.MS)"},
        // A translated T is quoted once more and still reads as literal text.
        {R"(YYYY-MM-DD"T"HH24:MI:SS)", R"(YYYY-MM-DD""T""HH24:MI:SS)"},
        {"auto detect", "AUTO DETECT"},
        // Per-record formats never reach to_timestamp.
        {"detect per record", "AUTO DETECT"},
        {"Detect Per Record", "AUTO DETECT"},
        {"", ""},
    };
    // GetSqlFormat gives the template passed to to_timestamp. Generic formats are translated, and
    // TZR is dropped, matching the offset that ParseValue cuts from values. The spreadsheet and
    // ISODate names map to ISO layouts, both detecting names become AUTO DETECT, and empty text
    // stays empty.
    TPostgresDateFormatParser pg(DotSettings());
    for (const auto& c : cases)
        EXPECT_EQ(pg.GetSqlFormat(c.format, TFieldType::ftDateTime), c.sql) << c.format;
}

namespace {

// A kind whose own special format carries a call template.
class TTemplateDateFormatParser : public TDateFormatParser {
public:
    using TDateFormatParser::TDateFormatParser;
    // Gives failure messages a name for this kind.
    std::string ClassName() const override { return "TTemplateDateFormatParser"; }
    // Registers a special format that holds a ParamName placeholder, which only this kind's
    // GetSqlDateExpression fills with the bind name.
    void InitSpecialFormats() override { SpecialFormats().Add("to_date(ParamName,'YYYYMMDD')"); }
};

} // namespace

TEST(DateFormatParser, SqlDateExpressionsQuoteFormatsFromSessions)
{
    struct Case {
        const char* format;
        const char* expression;
    } cases[] = {
        {"YYYY-MM-DD HH24:MI:SS", "to_timestamp(:p_d_0,'YYYY-MM-DD HH24:MI:SS')"},
        {"EXCEL DATE", "to_timestamp(:p_d_0,'YYYY-MM-DD')"},
        {"auto detect", ""},
        {"detect per record", ""},
        {"  ", ""},
        // Formats typed into session files are data, never SQL.
        {"DD'); drop table x; --", "to_timestamp(:p_d_0,'DD''); DROP TABLE X; --')"},
        {"x ParamName y", "to_timestamp(:p_d_0,'X PARAMNAME Y')"},
        {"ParamName) or (1=1", "to_timestamp(:p_d_0,'PARAMNAME) OR (1=1')"},
        {R"(YYYY\'MM)", R"(to_timestamp(:p_d_0,E'YYYY\\''MM'))"},
    };
    // The expression calls the given function on the bind name, with the upper-cased format as a
    // quoted literal. Detecting and blank formats give empty text. Quotes inside are doubled, and
    // ParamName in an ordinary format stays literal text. A backslash turns the literal into an E
    // string with the backslash doubled.
    TPostgresDateFormatParser pg(DotSettings());
    for (const auto& c : cases)
        EXPECT_EQ(pg.GetSqlDateExpression(c.format, TFieldType::ftDateTime, ":p_d_0", "to_timestamp"), c.expression)
            << c.format;
    // The literal alone, quotes doubled, with no call around it.
    EXPECT_EQ(pg.GetSqlFormatLiteral("DD'MM", TFieldType::ftDate), "'DD''MM'");

    // Only a kind's own special format may carry a call template.
    TTemplateDateFormatParser own(DotSettings());
    EXPECT_TRUE(own.IsTemplateFormat("to_date(ParamName,'YYYYMMDD')"));
    EXPECT_EQ(own.GetSqlDateExpression("to_date(ParamName,'YYYYMMDD')", TFieldType::ftDate, ":p_d_0", "to_timestamp"),
              "to_date(:p_d_0,'YYYYMMDD')");
    TDateFormatParser base(DotSettings());
    // The base kind has no such special format, so the same text is just a format: quoted, and not
    // upper-cased since the base keeps generic formats.
    EXPECT_FALSE(base.IsTemplateFormat("to_date(ParamName,'YYYYMMDD')"));
    EXPECT_EQ(base.GetSqlDateExpression("to_date(ParamName,'YYYYMMDD')", TFieldType::ftDate, ":p_d_0", "to_timestamp"),
              "to_timestamp(:p_d_0,'to_date(ParamName,''YYYYMMDD'')')");
}

TEST(PostgresDateFormatParser, CutsTheZoneWhereTheLayoutHasIt)
{
    // Only the offset text is removed, and the spaces around it stay: a space before TZR remains
    // at the end, and two spaces remain before a trailing year. Month words come out lower-cased
    // in the rewritten value.
    const ValueCase cases[] = {
        {"2014-01-31 10:00:00 +05:30", "YYYY-MM-DD HH24:MI:SS TZR", "2014-01-31 10:00:00 "},
        {"2014-01-31 10:00:00-08", "yyyy-mm-dd hh24:mi:ssTZR", "2014-01-31 10:00:00"},
        {"2014-01-31T10:00:00.123+0100", R"(YYYY-MM-DD"T"HH24:MI:SS.MSTZR)", "2014-01-31T10:00:00.123"},
        {"2014:01:31 10:00:00+01", "yyyy:mm:dd hh24:mi:ssTZR", "2014:01:31 10:00:00"},
        // A value without a zone keeps its seconds.
        {"2014-01-31 10:00:00", "YYYY-MM-DD HH24:MI:SS TZR", "2014-01-31 10:00:00"},
        {"2014-01-31 10:00:00", "yyyy-mm-dd hh24:mi:ssTZR", "2014-01-31 10:00:00"},
        // The year after the zone is not the zone.
        {"Fri Jan 31 10:00:00 +0100 2014", "dy mon dd hh24:mi:ss TZR yyyy", "Fri jan 31 10:00:00  2014"},
        {"Fri Jan 31 10:00:00 +0100 2014", "DY MON DD HH24:MI:SS TZR YYYY", "Fri jan 31 10:00:00  2014"},
        // Minutes and seconds that read like the zone stay.
        {"Fri, 31 Jan 2014 10:05:30 05:30", "dy, dd mon yyyy hh24:mi:ss TZR", "Fri, 31 jan 2014 10:05:30 "},
        {"31/Jan/2014:10:00:00 2014", "dd/mon/yyyy:hh24:mi:ss TZR", "31/jan/2014:10:00:00 "},
        // Zone names go after the offset.
        {"Thu Jan 30 2014 10:00:00 GMT+0100", "dy mon dd yyyy hh24:mi:ss GMTTZR", "Thu jan 30 2014 10:00:00 "},
        // A value of another layout is left alone.
        {"31.01.2014 10:00:00 +01", "YYYY-MM-DD HH24:MI:SS TZR", "31.01.2014 10:00:00 +01"},
        // ISODate wrappers: the inner text, without its offset.
        {"ISODate(\"2014-01-31T10:00:00.000+0100\")", "ISODATE", "2014-01-31T10:00:00.000"},
        {"ISODate(\"2014-01-31T10:00:00+01:00\")", "ISODate", "2014-01-31T10:00:00"},
        {"ISODate(\"2014-01-31T10:00:00.000Z\")", "ISODATE", "2014-01-31T10:00:00.000Z"},
        {"ISODate(2014-01-31)", "ISODATE", ""},
        // to_timestamp reads at most six fraction digits.
        {"2014-01-31 10:00:00.123456789", "YYYY-MM-DD HH24:MI:SS.US", "2014-01-31 10:00:00.123456"},
        {"2014-01-31 10:00:00.1234567", "YYYY-MM-DD HH24:MI:SS.US", "2014-01-31 10:00:00.123456"},
        {"2014-01-31 10:00:00.1234567 +05:30", "YYYY-MM-DD HH24:MI:SS.US TZR", "2014-01-31 10:00:00.123456 "},
        {"2014-01-31 10:00:00.123", "YYYY-MM-DD HH24:MI:SS.MS", "2014-01-31 10:00:00.123"},
        // Empty stays empty whatever the format.
        {"", "YYYY-MM-DD HH24:MI:SS TZR", ""},
        {"", "EXCEL DATE", ""},
        {"", "detect per record", ""},
    };
    // Generic and translated spellings of one format must give the same rewrite.
    TPostgresDateFormatParser pg(DotSettings());
    for (const auto& c : cases)
        ExpectParsed(pg, c);
}

TEST(PostgresDateFormatParser, TurnsLocalNamesIntoEnglish)
{
    // Designators and month names of the comma settings become English, but only under formats
    // that hold an AM or month token. The designator is swapped for PM in place.
    const ValueCase cases[] = {
        {"31/01/2014 10:00:00 nachm.", "dd/mm/yyyy hh:mi:ss AM", "31/01/2014 10:00:00 PM"},
        {"31/01/2014 10:00:00 nachm.", "DD/MM/YYYY HH:MI:SS AM", "31/01/2014 10:00:00 PM"},
        {"31 Mär 2014", "dd mon yyyy", "31 mar 2014"},
        {"31 Dez 2014", "DD MON YYYY", "31 dec 2014"},
        // Formats without names leave the text alone.
        {"31 Mär 2014", "yyyy-mm-dd", "31 Mär 2014"},
        {"10:00:00 nachm.", "hh24:mi:ss", "10:00:00 nachm."},
    };
    TPostgresDateFormatParser pg(CommaSettings());
    for (const auto& c : cases)
        ExpectParsed(pg, c);
}

TEST(DateFormatParser, ConvertsSpreadsheetSerialNumbers)
{
    // Serials count days from 1899-12-30, so 1 is 1899-12-31. 60 gives 1900-02-28 and 61 gives
    // 1900-03-01, so no 29 February 1900 is counted. The fraction is the share of the day: .25 is
    // 06:00 and .75 is 18:00. Serial 0 gives a time alone, and a whole serial under Excel DateTime
    // gives the date alone. 2958465 is the last day accepted.
    const ValueCase dot[] = {
        {"41640", "Excel Date", "2014-01-01"},
        {"41640", "EXCEL DATE", "2014-01-01"},
        {"41640.25", "EXCEL DATETIME", "2014-01-01 06:00:00"},
        {"41640", "Excel DateTime", "2014-01-01"},
        {"0.75", "Excel Time", "18:00:00"},
        {"0.5", "EXCEL TIME", "12:00:00"},
        {"0", "Excel Date", "00:00:00"},
        {" 41640 ", "Excel Date", "2014-01-01"},
        {"1", "Excel Date", "1899-12-31"},
        {"60", "Excel Date", "1900-02-28"},
        {"61", "Excel Date", "1900-03-01"},
        {"2958465.999999", "Excel DateTime", "9999-12-31 23:59:59"},
        // Rounded to the millisecond before the time is cut to seconds.
        {"41640.99999999999", "Excel DateTime", "2014-01-02 00:00:00"},
    };
    // Under comma settings a serial may use either separator, while the dot-settings parser
    // rejects "41640,25" below.
    const ValueCase comma[] = {
        {"41640,25", "Excel DateTime", "2014-01-01 06:00:00"},
        {"41640.25", "Excel DateTime", "2014-01-01 06:00:00"},
        {"0,75", "Excel Time", "18:00:00"},
    };
    // The base and PostgreSQL parsers must agree on every serial.
    for (bool postgres : {false, true}) {
        std::unique_ptr<TDateFormatParser> p1, p2;
        if (postgres) {
            p1 = std::make_unique<TPostgresDateFormatParser>(DotSettings());
            p2 = std::make_unique<TPostgresDateFormatParser>(CommaSettings());
        } else {
            p1 = std::make_unique<TDateFormatParser>(DotSettings());
            p2 = std::make_unique<TDateFormatParser>(CommaSettings());
        }
        for (const auto& c : dot)
            ExpectParsed(*p1, c);
        for (const auto& c : comma)
            ExpectParsed(*p2, c);

        // Unreadable or out of range: the row is rejected, never 1899-12-30.
        for (const char* bad : {"abc", "41640.25.1", "1e5", "41640,25", "2958466", "-700000", "12:00"})
            EXPECT_THROW(p1->ParseValue(bad, "Excel DateTime"), EConvertError) << bad;
    }
}

TEST(DateFormatParser, DetectPerRecordBindsEachValueInIsoLayout)
{
    // Each value is detected on its own and rewritten as yyyy-mm-dd, with an optional hh24:mi:ss
    // and fraction. Two-digit years 14 and 85 become 2014 and 1985, 12 AM is hour 00, and a
    // fraction keeps its digits. Offsets are dropped, and yyyymm gives the first of the month. A
    // value nothing detects comes back unchanged.
    const ValueCase cases[] = {
        {"01/02/2014", "detect per record", "2014-01-02"},
        {"13/02/2014", "detect per record", "2014-02-13"},
        {"20140131", "detect per record", "2014-01-31"},
        {"201401", "detect per record", "2014-01-01"},
        {"20140131103005", "detect per record", "2014-01-31 10:30:05"},
        {"31-JAN-14", "detect per record", "2014-01-31"},
        {"31-JAN-85", "detect per record", "1985-01-31"},
        {"31-01-14 10:00", "detect per record", "2014-01-31 10:00:00"},
        {"Jan 31 2014 10:00PM", "detect per record", "2014-01-31 22:00:00"},
        {"12:30:00 AM", "detect per record", "00:30:00"},
        {"12:30:00 PM", "detect per record", "12:30:00"},
        {"2014-01-31 10:00:00.5", "detect per record", "2014-01-31 10:00:00.5"},
        {"2014-01-31T10:00:00.123+01:00", "detect per record", "2014-01-31 10:00:00.123"},
        {"Fri Jan 31 10:00:00 +0100 2014", "detect per record", "2014-01-31 10:00:00"},
        {"Thu Jan 30 2014 10:00:00 GMT+0100", "detect per record", "2014-01-30 10:00:00"},
        {"ISODate(\"2014-01-31T10:00:00.000+0100\")", "detect per record", "2014-01-31 10:00:00.000"},
        {"41640.25", "detect per record", "2014-01-01 06:00:00"},
        {"'2014-01-31'", "detect per record", "2014-01-31"},
        {"not a date", "detect per record", "not a date"},
        // A column whose sample decided nothing is read the same way.
        {"31.01.2014", "auto detect", "2014-01-31"},
    };
    TPostgresDateFormatParser pg(DotSettings());
    TDateFormatParser base(DotSettings());
    // Both kinds must give identical ISO text.
    for (const auto& c : cases) {
        ExpectParsed(pg, c);
        ExpectParsed(base, c);
    }

    // Local month names, short or full, and local designators are read too when each value is
    // detected.
    TPostgresDateFormatParser de(CommaSettings());
    ExpectParsed(de, {"31 Mär 2014", "detect per record", "2014-03-31"});
    ExpectParsed(de, {"31/01/2014 10:00:00 nachm.", "detect per record", "2014-01-31 22:00:00"});
    TDateFormatParser deBase(CommaSettings());
    ExpectParsed(deBase, {"31 März 2014", "detect per record", "2014-03-31"});
}

TEST(DateFormatParser, SuggestsAndDetectsColumnFormats)
{
    TPostgresDateFormatParser pg(DotSettings());
    const std::string def = "YYYY-MM-DD HH24:MI:SS";
    // SuggestColumnFormat answers in the kind's template language, and DetectColumnFormat in the
    // generic one.
    struct Case {
        TSampleRows rows;
        int column;
        const char* suggested;
        const char* detected;
    } cases[] = {
        {{{"x", "31/01/2014"}, {"y", ""}}, 1, "DD/MM/YYYY", "dd/mm/yyyy"},
        // The last examined value decides.
        {{{"01/02/2014"}, {"13/02/2014"}}, 0, "DD/MM/YYYY", "dd/mm/yyyy"},
        {{{"13/02/2014"}, {"01/02/2014"}}, 0, "MM/DD/YYYY", "mm/dd/yyyy"},
        {{{"20140131"}, {"not a date"}}, 0, def.c_str(), "Cannot Detect"},
        // Empty values and "N/A": the default, or no answer at all.
        {{{""}, {"N/A"}, {""}}, 0, def.c_str(), "Cannot Detect"},
        {{{""}, {""}}, 0, def.c_str(), "CANNOT DETECT"},
        {{{"2014-01-31 10:00:00"}, {"n/a"}}, 0, def.c_str(), "Cannot Detect"},
        {{{"41640"}}, 0, "EXCEL DATE", "Excel Date"},
        // Bounds are those of the first row.
        {{}, 0, def.c_str(), "CANNOT DETECT"},
        {{{"a"}, {"a", "2014-01-31"}}, 1, def.c_str(), "CANNOT DETECT"},
        {{{"2014-01-31"}}, -1, def.c_str(), "CANNOT DETECT"},
    };
    // Empty values are skipped, so in the first case 31/01/2014 decides. "N/A" counts as examined
    // and fails, giving the detector's spelling "Cannot Detect". With nothing examined the answer
    // is "CANNOT DETECT".
    for (const auto& c : cases) {
        EXPECT_EQ(pg.SuggestColumnFormat(c.rows, c.column), c.suggested) << c.detected;
        EXPECT_EQ(pg.DetectColumnFormat(c.rows, c.column), c.detected) << c.suggested;
    }
    // DetectFormat translates the format of one value, and falls back to the default when nothing
    // matches.
    EXPECT_EQ(pg.DetectFormat("2014-01-31"), "YYYY-MM-DD");
    EXPECT_EQ(pg.DetectFormat("2014-01-31 10:00:00.5"), "YYYY-MM-DD HH24:MI:SS.MS");
    EXPECT_EQ(pg.DetectFormat("not a date"), def);
}

TEST(DateFormatMatcher, SuggestsOnlyForDateFieldsWithAParser)
{
    // A single sample row: column 1 holds a date, column 2 a time.
    const TSampleRows samples = {{"1", "31/01/2014", "10:00:00"}};

    // The base matcher has no parser, so it suggests nothing and lists no names.
    TDateFormatMatcher base;
    EXPECT_EQ(base.SuggestFormat("d", 1, samples), "");
    EXPECT_EQ(base.GetFormatNames().Count(), 0);

    TPostgresDateFormatParser pg(DotSettings());
    TOracleDateFormatParser oracle(DotSettings());
    TDateFormatParser* current = &pg;
    const std::map<std::string, TFieldType> types = {{"n", TFieldType::ftInteger},
                                                     {"d", TFieldType::ftDateTime},
                                                     {"t", TFieldType::ftTime},
                                                     {"z", TFieldType::ftTimeStampOffset}};
    // The first callback gives the parser current at each call. The second gives a field name's
    // type, ftUnknown for a name it does not hold.
    TTableDateFormatMatcher matcher([&] { return current; },
                                    [&](const std::string& name) {
                                        auto it = types.find(name);
                                        return it == types.end() ? TFieldType::ftUnknown : it->second;
                                    });
    struct Case {
        const char* field;
        int column;
        const char* suggested;
    } cases[] = {
        {"d", 1, "DD/MM/YYYY"}, {"t", 2, "HH24:MI:SS"}, {"z", 1, "DD/MM/YYYY"}, {"n", 0, ""}, {"missing", 1, ""}};
    // Date, time and offset-timestamp fields get a suggestion, while an integer field or an
    // unknown name gets empty text.
    for (const auto& c : cases)
        EXPECT_EQ(matcher.SuggestFormat(c.field, c.column, samples), c.suggested) << c.field;
    EXPECT_EQ(matcher.GetFormatNames().Count(), 85);

    // The structure's current parser is asked each time.
    current = &oracle;
    EXPECT_EQ(matcher.SuggestFormat("d", 1, samples), "dd/mm/yyyy");
    EXPECT_EQ(matcher.GetFormatNames().Count(), 89);
    // Without a parser the table matcher behaves like the base one.
    current = nullptr;
    EXPECT_EQ(matcher.SuggestFormat("d", 1, samples), "");
    EXPECT_EQ(matcher.GetFormatNames().Count(), 0);
}

// The row loop binds the values a column's format keeps without parsing
// them: every such value must come back as it is, and every format that
// changes some value must say so.
TEST(DateFormatParser, KeepsValuesOnlyOfFormatsThatGiveEveryValueBack)
{
    using enum TDateFormatParser::TKeptValues;
    struct Case {
        const char* value;
        const char* format;
        TDateFormatParser::TKeptValues kept;
    };
    // All means every value comes back unchanged, which an empty format also gives. None covers
    // formats that change some value: offsets, ISODate, over six fraction digits, local names and
    // serials. ReaderLayout marks the detecting formats, which give back only values already in
    // the readers' layout.
    const Case cases[] = {
        {"2014-01-31 10:00:00", "", All},
        {"2014-01-31 10:00:00", "YYYY-MM-DD HH24:MI:SS", All},
        {" 31/01/2014 ", "dd/mm/yyyy", All},
        {"2014-01-31 10:00:00.5", "YYYY-MM-DD HH24:MI:SS.MS", All},
        {"2014-01-31 10:00:00 +05:30", "YYYY-MM-DD HH24:MI:SS TZR", None},
        {"ISODate(\"2014-01-31T10:00:00+01:00\")", "ISODate", None},
        {"2014-01-31 10:00:00.1234567", "YYYY-MM-DD HH24:MI:SS.US", None},
        {"31/01/2014 10:00:00 nachm.", "dd/mm/yyyy hh:mi:ss AM", None},
        {"31 Mär 2014", "dd mon yyyy", None},
        {"41640", "Excel Date", None},
        {"31/01/2014", "auto detect", ReaderLayout},
        {"31/01/2014", "detect per record", ReaderLayout},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " / " + c.value);
        TPostgresDateFormatParser pg(CommaSettings());
        const TDateFormatParser::TKeptValues kept = pg.KeptValuesOf(c.format);
        EXPECT_EQ(kept, c.kept);
        // For All the value must return exactly. For any other answer this value must change, so
        // every format marked as changing shows it here.
        if (kept == All)
            EXPECT_EQ(pg.ParseValue(c.value, c.format), c.value);
        else
            EXPECT_NE(pg.ParseValue(c.value, c.format), c.value);
    }
}

// Under the detecting formats the row loop binds values in the readers'
// layout as they are: every kind must give each such value back unchanged,
// and a value just outside the layout must not pass for one.
TEST(DateFormatParser, DetectionGivesValuesInTheReadersLayoutBack)
{
    // The readers' layout is yyyy-mm-dd, optionally followed by a space, hh:mi:ss and one to six
    // fraction digits, within real calendar and clock ranges; 2020-02-29 is a valid leap day.
    const char* inLayout[] = {
        "2017-11-07",
        "0001-01-01",
        "9999-12-31",
        "2017-11-07 00:00:00",
        "2020-02-29 23:59:59",
        "2020-01-01 04:35:20.5",
        "2020-01-01 04:35:20.01",
        "2020-01-01 04:35:20.016",
        "2020-01-01 04:35:20.0165",
        "2020-01-01 04:35:20.01652",
        "2020-01-01 04:35:20.016521",
        "1999-12-31 12:00:00.0",
        "2000-10-10 10:10:10.999999",
    };
    TDateFormatParser base(DotSettings());
    TPostgresDateFormatParser pg(DotSettings());
    TOracleDateFormatParser ora(DotSettings());
    for (const char* value : inLayout) {
        SCOPED_TRACE(value);
        EXPECT_TRUE(TDateFormatParser::IsReaderLayout(value));
        for (TDateFormatParser* parser :
             {&base, static_cast<TDateFormatParser*>(&pg), static_cast<TDateFormatParser*>(&ora)})
            for (const char* format : {"auto detect", "detect per record"})
                EXPECT_EQ(parser->ParseValue(value, format), value) << parser->ClassName() << " " << format;
    }
    // Each value misses the layout by one point: seven fraction digits, hour 24, month 00, day 32,
    // a one-digit month, second 60, no seconds, a T, a leading space, a bare point, year 0000 or
    // an offset.
    const char* outside[] = {
        "2020-01-01 04:35:20.0165211",
        "2020-01-01 24:00:00",
        "2020-00-10",
        "2020-01-32",
        "2020-1-07",
        "2020-01-01 04:35:60",
        "2020-01-01 04:35",
        "2020-01-01T04:35:20",
        " 2020-01-01",
        "2020-01-01 04:35:20.",
        "0000-01-01",
        "2020-01-01 04:35:20 +01:00",
    };
    for (const char* value : outside)
        EXPECT_FALSE(TDateFormatParser::IsReaderLayout(value)) << value;
}
