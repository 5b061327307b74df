/*
 * Checks the text-building methods of the Oracle and Postgres database helpers, and a set of
 * formatting and parsing functions, against tables of expected strings. Most tests build a
 * THelpers and loop over Both, so one table runs through each dialect via the TDBHelper base
 * pointer. Where the dialects differ, each helper gets its own expected column. Each check streams
 * its input, so a failing row names itself.
 */
#include "dac/UConnection.h"
#include "dac/UField.h"
#include "dac/oracle/UStandinSqlTranslator.h"
#include "db/UDBHelper.h"
#include "db/oracle/UOracleDBHelper.h"
#include "db/postgres/UPostgresDBHelper.h"
#include "support/StringLists.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Owns one helper per dialect. A copy would keep Both pointing at the source object's members, so
// each test builds its own in place.
struct THelpers {
    TOracleDBHelper Oracle;
    TPostgresDBHelper Postgres;
    // Base pointers in the order Oracle, then Postgres, so one loop runs a case through both
    // dialects.
    const TDBHelper* Both[2] = {&Oracle, &Postgres};
};

// Zero or negative times gives an empty string. Repeat("ü", 2) is the four bytes of "üü", which
// the multi-byte cut cases need.
std::string Repeat(const std::string& s, int times)
{
    std::string r;
    for (int i = 0; i < times; ++i)
        r += s;
    return r;
}

} // namespace

// A name that is already a well-formed quoted name is kept. Anything else is wrapped, with every
// inner quote doubled. The "a"b" row shows the check covers the whole text and not just its ends:
// the lone inner quote makes it ill-formed, so all three quotes are doubled and it is wrapped
// again. Text after a stray quote therefore stays inside one name.
TEST(DBHelper, QuoteNameYieldsOneWellFormedQuotedName)
{
    struct Case {
        const char* name;
        const char* quoted;
    } cases[] = {
        {"ORDERS", R"("ORDERS")"},
        {"Order Lines", R"("Order Lines")"},
        {R"("Mixed")", R"("Mixed")"},  // already quoted
        {R"("a""b")", R"("a""b")"},    // already quoted, inner quote doubled
        {R"(a"b)", R"("a""b")"},       // quote inside: doubled, not passed through
        {R"("a"b")", R"("""a""b""")"}, // quotes at both ends but not well formed
        {R"(x"; drop table t; --)", R"("x""; drop table t; --")"},
        {R"(")", R"("""")"},
        {"", R"("")"},
        {"Grüße", R"("Grüße")"},
    };
    THelpers h;
    // The streamed class name tells which helper failed.
    for (const TDBHelper* helper : h.Both)
        for (const auto& c : cases)
            EXPECT_EQ(helper->QuoteName(c.name), c.quoted) << helper->ClassName() << " " << c.name;
}

// Schema and table are trimmed, a schema that is blank after trimming is dropped, and each part
// follows the QuoteName rules. JoinQuotedNames joins with bare commas, and an empty list gives an
// empty string.
TEST(DBHelper, QualifiedNamesAndNameLists)
{
    struct Case {
        const char* schema;
        const char* table;
        const char* qualified;
    } cases[] = {
        {"TR_SAMPLE", "Order Lines", R"("TR_SAMPLE"."Order Lines")"},
        {"", "T", R"("T")"},
        {"  ", "T", R"("T")"}, // a blank schema is no schema
        {" s ", " t ", R"("s"."t")"},
        {"", R"("Quoted")", R"("Quoted")"},
    };
    THelpers h;
    for (const TDBHelper* helper : h.Both) {
        for (const auto& c : cases)
            EXPECT_EQ(helper->GetQualifiedName(c.schema, c.table), c.qualified) << c.schema;
        EXPECT_EQ(helper->JoinQuotedNames(List({"ID", "Line No", R"(a"b)"})), R"("ID","Line No","a""b")");
        EXPECT_EQ(helper->JoinQuotedNames(TStringList()), "");
    }
}

// Called on the class itself. Unlike GetQualifiedName, it neither trims nor recognises quoted
// names, so a stored table "b" becomes """b""" and can't be read as b.
TEST(DBHelper, StoredNamesAreAlwaysQuotedAsTheyAre)
{
    struct Case {
        const char* schema;
        const char* table;
        const char* qualified;
    } cases[] = {
        {"TR_SAMPLE", "Order Lines", R"("TR_SAMPLE"."Order Lines")"},
        {"", "T", R"("T")"},
        {"s", R"("b")", R"("s"."""b""")"}, // a stored name that looks quoted is not the table b
        {"s", R"(a"; drop table b; --)", R"("s"."a""; drop table b; --")"},
        {R"("x")", " t ", R"("""x"""." t ")"}, // blanks belong to the stored name
    };
    for (const auto& c : cases)
        EXPECT_EQ(TDBHelper::GetStoredQualifiedName(c.schema, c.table), c.qualified) << c.table;
}

TEST(DBHelper, QuoteStringMakesOneLiteralWhateverTheServerSettings)
{
    struct Case {
        const char* text;
        const char* oracle;
        const char* postgres; // an escape string once a backslash appears
    } cases[] = {
        {"O'Brien", "'O''Brien'", "'O''Brien'"},
        {"", "''", "''"},
        {R"(a\'); drop table t; --)", R"('a\''); drop table t; --')", R"(E'a\\''); drop table t; --')"},
        {R"(C:\temp\)", R"('C:\temp\')", R"(E'C:\\temp\\')"},
    };
    THelpers h;
    for (const auto& c : cases) {
        EXPECT_EQ(h.Oracle.QuoteString(c.text), c.oracle) << c.text;
        EXPECT_EQ(h.Postgres.QuoteString(c.text), c.postgres) << c.text;
    }
}

// The inner part of a literal, without the enclosing quotes: only single quotes are doubled, in
// both dialects.
TEST(DBHelper, EscapeStringDoublesQuotesOnly)
{
    THelpers h;
    for (const TDBHelper* helper : h.Both) {
        EXPECT_EQ(helper->EscapeString("O'Brien"), "O''Brien");
        EXPECT_EQ(helper->EscapeString("''"), "''''");
        EXPECT_EQ(helper->EscapeString(R"(back\slash "q")"), R"(back\slash "q")");
        EXPECT_EQ(helper->EscapeString(""), "");
    }
}

// A name is p_, the cleaned column, then _0. Text from the first slash on is dropped, and CR and
// LF are removed. Each other space, tab or tested punctuation mark becomes one underscore. The
// cleaned part is cut to 26 characters, not bytes: 30 ü keep 26 ü.
TEST(DBHelper, MakeParamName)
{
    // Forty characters, past the 26-character cut.
    const std::string forty = "abcdefghijklmnopqrstuvwxyz0123456789ABCD";
    struct Case {
        std::string column;
        std::string param;
    } cases[] = {
        {"id", "p_id_0"},
        {"Order Date", "p_Order_Date_0"},
        {forty, "p_" + forty.substr(0, 26) + "_0"},
        {"a/bc", "p_a_0"}, // cut at the slash
        {"ab/c/d", "p_ab_0"},
        {"x'y", "p_x_y_0"},
        {"line\r\nbreak", "p_linebreak_0"}, // line breaks removed, not replaced
        {"", "p__0"},
        // Characters outside the list that would end a parameter name early.
        {"a,b", "p_a_b_0"},
        {"a\tb", "p_a_b_0"},
        {"a+b=c;d", "p_a_b_c_d_0"},
        // Multi-byte characters are kept whole, also where the name is cut.
        {"Größe", "p_Größe_0"},
        {Repeat("ü", 30), "p_" + Repeat("ü", 26) + "_0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MakeParamName(c.column), c.param) << c.column;

    // Each mark between two letters must become exactly one underscore, including quote and
    // backslash.
    for (char punct : std::string(".-:\"\\?|`~!@#$%^&*()[]<>")) {
        const std::string column = std::string("a") + punct + "b";
        EXPECT_EQ(MakeParamName(column), "p_a_b_0") << column;
    }
}

// Postgres appends limit n. For Oracle, a trailing semicolon or comment is dropped first. A
// top-level WHERE has its condition put in parentheses before "and ROWNUM <= n", so an OR can't
// escape the limit. A where inside a subquery, a string, a quoted name or another word doesn't
// count. A top-level ORDER BY, GROUP BY or UNION makes it wrap the whole statement as limited_rows
// instead.
TEST(DBHelper, LimitRows)
{
    THelpers h;
    EXPECT_EQ(h.Postgres.LimitRows("select * from t", 50), "select * from t limit 50");

    struct Case {
        const char* sql;
        const char* limited;
    } cases[] = {
        {"select * from t", "select * from t where ROWNUM <= 10"},
        {"select * from t where a = 1", "select * from t where (a = 1) and ROWNUM <= 10"},
        // The OR stays inside the parentheses: every row is limited.
        {"select * from t where a = 1 or b = 2", "select * from t where (a = 1 or b = 2) and ROWNUM <= 10"},
        {"SELECT * FROM t WHERE\n  a = 1", "SELECT * FROM t WHERE (a = 1) and ROWNUM <= 10"},
        // "where" that is not the statement's own condition.
        {"select * from (select * from t where a = 1) x",
         "select * from (select * from t where a = 1) x where ROWNUM <= 10"},
        {"select 'where' from somewhere", "select 'where' from somewhere where ROWNUM <= 10"},
        {R"(select "WHERE" from t)", R"(select "WHERE" from t where ROWNUM <= 10)"},
        // Endings that would swallow or break the limit.
        {"select * from t;", "select * from t where ROWNUM <= 10"},
        {"select * from t -- all rows", "select * from t where ROWNUM <= 10"},
        {"select * from t where a = 1 /* c */ ;\n", "select * from t where (a = 1) and ROWNUM <= 10"},
        // After these clauses no condition may follow: the statement is wrapped.
        {"select * from t order by a", "select * from (select * from t order by a) limited_rows where ROWNUM <= 10"},
        {"select * from t where a = 1 order by a",
         "select * from (select * from t where a = 1 order by a) limited_rows where ROWNUM <= 10"},
        {"select k, count(*) from t group by k",
         "select * from (select k, count(*) from t group by k) limited_rows where ROWNUM <= 10"},
        {"select a from t union all select a from u where b = 1",
         "select * from (select a from t union all select a from u where b = 1) limited_rows where ROWNUM <= 10"},
    };
    for (const auto& c : cases) {
        const std::string limited = h.Oracle.LimitRows(c.sql, 10);
        EXPECT_EQ(limited, c.limited) << c.sql;
        // The stand-in must see the same limit.
        const std::string translated = TranslateOracleSqlForStandin(limited);
        // This must hold for the wrapped limited_rows form as well as for a plain WHERE.
        EXPECT_TRUE(translated.ends_with(" LIMIT 10")) << translated;
        EXPECT_EQ(translated.find("ROWNUM"), std::string::npos) << translated;
    }
}

// Values and fields are parallel lists. The key is left out of SET and compared with its own value
// expression, while every field, the key included, goes into the insert. Postgres inserts only
// when the UPDATE returned no row, and Oracle uses MERGE on dual. Lines are joined with CRLF.
TEST(DBHelper, UpsertStatements)
{
    THelpers h;
    const TStringList fields = List({"ID", "Name", "AMOUNT"});
    const TStringList values = List({":p_ID_0", ":p_Name_0", "to_number(:p_AMOUNT_0)"});

    // Key last: no comma may be left before WHERE or the line break.
    EXPECT_EQ(h.Postgres.GetUpsertSql("s", "t", values, fields, "AMOUNT"),
              "WITH upsert AS (UPDATE \"s\".\"t\" SET \"ID\"=:p_ID_0,\"Name\"=:p_Name_0 WHERE "
              "\"AMOUNT\"=to_number(:p_AMOUNT_0) RETURNING *)\r\n"
              "INSERT INTO \"s\".\"t\" (\"ID\",\"Name\",\"AMOUNT\") SELECT :p_ID_0,:p_Name_0,to_number(:p_AMOUNT_0) "
              "WHERE NOT EXISTS (SELECT * FROM upsert)");
    EXPECT_EQ(h.Oracle.GetUpsertSql("s", "t", values, fields, "AMOUNT"),
              "MERGE INTO \"s\".\"t\" USING dual ON (\"AMOUNT\"=to_number(:p_AMOUNT_0))\r\n"
              "WHEN MATCHED THEN UPDATE SET \"ID\"=:p_ID_0,\"Name\"=:p_Name_0\r\n"
              "WHEN NOT MATCHED THEN INSERT (\"ID\",\"Name\",\"AMOUNT\")\r\n"
              "VALUES (:p_ID_0,:p_Name_0,to_number(:p_AMOUNT_0))");

    // Key first or in the middle, and found without regard to case.
    struct Case {
        const char* key;
        const char* set;
        const char* condition;
    } cases[] = {
        {"ID", R"(SET "Name"=:p_Name_0,"AMOUNT"=to_number(:p_AMOUNT_0) WHERE )", R"(WHERE "ID"=:p_ID_0 )"},
        {"Name", R"(SET "ID"=:p_ID_0,"AMOUNT"=to_number(:p_AMOUNT_0) WHERE )", R"(WHERE "Name"=:p_Name_0 )"},
        {"name", R"(SET "ID"=:p_ID_0,"AMOUNT"=to_number(:p_AMOUNT_0) WHERE )", R"(WHERE "Name"=:p_Name_0 )"},
    };
    // Each row checks two fragments: a SET list without the key and without a stray comma, and a
    // WHERE that names the key as the field list spells it.
    for (const auto& c : cases) {
        const std::string sql = h.Postgres.GetUpsertSql("", "t", values, fields, c.key);
        EXPECT_NE(sql.find(c.set), std::string::npos) << sql;
        EXPECT_NE(sql.find(c.condition), std::string::npos) << sql;
    }

    // Columns that differ only in case: the key as written is the key.
    const std::string twoIds = h.Postgres.GetUpsertSql("", "t", List({":a", ":b"}), List({"ID", "id"}), "id");
    // With ID and id both present, the exact match id is the key even though ID comes first.
    EXPECT_NE(twoIds.find(R"(SET "ID"=:a WHERE "id"=:b )"), std::string::npos) << twoIds;

    // A table of the key alone still gives valid statements.
    EXPECT_NE(h.Postgres.GetUpsertSql("", "t", List({":k"}), List({"K"}), "K").find(R"(SET "K"=:k WHERE "K"=:k )"),
              std::string::npos);
    // With no other column to update, the WHEN MATCHED clause is left out.
    EXPECT_EQ(h.Oracle.GetUpsertSql("", "t", List({":k"}), List({"K"}), "K"),
              "MERGE INTO \"t\" USING dual ON (\"K\"=:k)\r\nWHEN NOT MATCHED THEN INSERT (\"K\")\r\nVALUES (:k)");

    // An unknown key, and value and field lists of different lengths, both throw.
    for (const TDBHelper* helper : h.Both) {
        EXPECT_THROW(helper->GetUpsertSql("", "t", values, fields, "NOPE"), ETabrelayError);
        EXPECT_THROW(helper->GetUpsertSql("", "t", List({":a"}), fields, "ID"), ETabrelayError);
    }
}

// Oracle formats with to_char, wraps numbers in ltrim and keeps the column through a quoted alias.
// An empty format gives the bare column. "Default" leaves dates bare but is still used for
// numbers. The last row's quote is doubled, so the format can't close its literal. Postgres gives
// the bare column every time.
TEST(DBHelper, OracleSelectExpressionsKeepTheColumnNameAndEscapeTheFormat)
{
    THelpers h;
    struct Case {
        const char* format;
        const char* date;
        const char* number;
    } cases[] = {
        {"YYYY-MM-DD", R"(to_char("D",'YYYY-MM-DD') "D")", R"(ltrim(to_char("D",'YYYY-MM-DD')) "D")"},
        {"", R"("D")", R"("D")"},
        {"Default", R"("D")", R"(ltrim(to_char("D",'Default')) "D")"},
        {"9') from dual --", R"(to_char("D",'9'') from dual --') "D")",
         R"(ltrim(to_char("D",'9'') from dual --')) "D")"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(h.Oracle.GetDateSelectExpr("D", c.format), c.date) << c.format;
        EXPECT_EQ(h.Oracle.GetNumberSelectExpr("D", c.format), c.number) << c.format;
        EXPECT_EQ(h.Postgres.GetDateSelectExpr("D", c.format), R"("D")");
        EXPECT_EQ(h.Postgres.GetNumberSelectExpr("D", c.format), R"("D")");
    }
}

// Oracle uses to_date for date, time and datetime, to_timestamp for timestamps and to_timestamp_tz
// with an offset.
TEST(DBHelper, StringToDateFunctionByFieldType)
{
    using enum TFieldType;
    THelpers h;
    struct Case {
        TFieldType type;
        const char* oracle;
    } cases[] = {{ftDate, "to_date"},
                 {ftTime, "to_date"},
                 {ftDateTime, "to_date"},
                 {ftTimeStamp, "to_timestamp"},
                 {ftTimeStampOffset, "to_timestamp_tz"}};
    for (const auto& c : cases) {
        EXPECT_EQ(h.Oracle.GetStringToDateFunction(c.type), c.oracle) << FieldTypeName(c.type);
        EXPECT_EQ(h.Postgres.GetStringToDateFunction(c.type), "to_timestamp") << FieldTypeName(c.type);
    }
}

// Oracle needs both a sqlldr file under ORACLE_HOME/bin and Direct equal to false in any case. An
// empty value, True or 0 all count as not off. Postgres returns false every time.
TEST(DBHelper, OracleLoaderNeedsTheProgramAndDirectOff)
{
    TTempDir home;
    // An empty temporary directory, so the first check finds no sqlldr.
    TScopedEnv oracleHome("ORACLE_HOME", home.Path().c_str());
    TOracleDBHelper oracle;
    TPostgresDBHelper postgres;
    TConnection connection("PostgreSQL"); // only its provider options are read

    connection.SpecificOptions.SetValue("Direct", "False");
    EXPECT_FALSE(oracle.SupportsLoader(connection)); // no sqlldr yet

    std::filesystem::create_directories(home.File("bin"));
    WriteWholeFile(home.File("bin/sqlldr"), "");
    struct Case {
        const char* direct;
        bool supported;
    } cases[] = {{"False", true}, {"false", true}, {"True", false}, {"", false}, {"0", false}};
    for (const auto& c : cases) {
        connection.SpecificOptions.SetValue("Direct", c.direct);
        EXPECT_EQ(oracle.SupportsLoader(connection), c.supported) << c.direct;
        EXPECT_FALSE(postgres.SupportsLoader(connection));
    }
}

// Oracle refuses a count for a query holding PIVOT or UNPIVOT in any case, while Postgres accepts
// all three.
TEST(DBHelper, RecordCountOfPivotQueries)
{
    THelpers h;
    TConnection connection("PostgreSQL");
    struct Case {
        const char* sql;
        bool oracle;
    } cases[] = {
        {"select * from t", true},
        {"select * from t PIVOT (sum(a) for b in (1, 2))", false},
        {"select * from t unpivot (v for k in (a, b))", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(h.Oracle.CanQueryRecordCount(connection, c.sql), c.oracle) << c.sql;
        EXPECT_TRUE(h.Postgres.CanQueryRecordCount(connection, c.sql)) << c.sql;
    }
}

// ---------------------------------------------------------------------------

TEST(DBFunctions, FieldToTextKeepsEveryDigitOfTheFraction)
{
    using enum TFieldType;
    // Timestamp fractions keep up to nine digits, lose trailing zeros, and get .0 when absent.
    // Datetime and time fractions are dropped, and T becomes a space. An offset is set apart by a
    // space and widened to hh:mm, so +00 becomes +00:00. Year 0000, a five-digit year, BC dates,
    // strings and BCD values come back as given.
    struct Case {
        TFieldType type;
        const char* value; // the provider's canonical text
        const char* text;
    } cases[] = {
        {ftTimeStamp, "2020-01-02 03:04:05.012", "2020-01-02 03:04:05.012"},
        {ftTimeStamp, "2020-01-02 03:04:05.000000001", "2020-01-02 03:04:05.000000001"},
        {ftTimeStamp, "2020-01-02 03:04:05.5", "2020-01-02 03:04:05.5"},
        {ftTimeStamp, "1969-12-31 23:59:59.000001", "1969-12-31 23:59:59.000001"},
        {ftTimeStamp, "2020-01-02 03:04:05", "2020-01-02 03:04:05.0"},
        // Texts already in the layout are taken as they are; these are not.
        {ftTimeStamp, "2020-01-02 03:04:05.500", "2020-01-02 03:04:05.5"},
        {ftTimeStamp, "2020-01-02 03:04:05.1234567891", "2020-01-02 03:04:05.123456789"},
        {ftTimeStamp, "0000-01-01 00:00:00", "0000-01-01 00:00:00"},
        {ftDateTime, "2020-01-02 03:04:05.75", "2020-01-02 03:04:05"},
        {ftDateTime, "12020-01-02 03:04:05", "12020-01-02 03:04:05"},
        {ftDateTime, "2020-01-02T03:04:05", "2020-01-02 03:04:05"},
        {ftTimeStampOffset, "1899-12-31 23:59:59.5-03:30", "1899-12-31 23:59:59.5 -03:30"},
        {ftTimeStampOffset, "2020-01-01 00:00:00-00:30", "2020-01-01 00:00:00.0 -00:30"},
        {ftTimeStampOffset, "2000-02-29 12:34:56.123456+05:45", "2000-02-29 12:34:56.123456 +05:45"},
        {ftTimeStampOffset, "2020-01-01 00:00:00.02+00", "2020-01-01 00:00:00.02 +00:00"},
        {ftDate, "0001-01-01", "0001-01-01"},
        {ftDateTime, "9999-12-31 23:59:59", "9999-12-31 23:59:59"},
        {ftTime, "23:59:59.999", "23:59:59"},
        {ftDate, "0044-03-15 BC", "0044-03-15 BC"}, // as the field gives it
        {ftString, "2020-01-02", "2020-01-02"},
        {ftFMTBcd, "-0.000000000123", "-0.000000000123"},
    };
    for (const auto& c : cases) {
        TField field("F", c.type);
        const std::string value = c.value;
        field.SetValue(value.data(), value.size());
        EXPECT_EQ(FieldToText(field), c.text) << FieldTypeName(c.type) << " " << c.value;
        std::string reused = "the text of the value read before this one";
        // reused starts with unrelated text, so the out form must replace it, not append.
        FieldToText(field, reused);
        EXPECT_EQ(reused, c.text) << FieldTypeName(c.type) << " " << c.value;
    }
    // A field never set reads as an empty string.
    TField null("F", ftTimeStampOffset);
    EXPECT_EQ(FieldToText(null), "");
    // Month 13, hour 25 and a dot without digits each throw instead of passing through.
    for (const char* bad : {"2020-13-02 03:04:05", "2020-01-02 25:04:05", "2020-01-02 03:04:05."}) {
        TField field("F", ftTimeStamp);
        const std::string value = bad;
        field.SetValue(value.data(), value.size());
        EXPECT_THROW(FieldToText(field), EConvertError) << bad;
    }
}

// Known macros are matched in any case and zero-padded. #x# and an unclosed #mm stay as written.
// tm_mon is zero-based, so 2 gives 03.
TEST(DBFunctions, ExpandDateMacros)
{
    std::tm now{};
    now.tm_year = 2024 - 1900;
    now.tm_mon = 2;
    now.tm_mday = 5;
    now.tm_hour = 7;
    now.tm_min = 8;
    now.tm_sec = 9;
    struct Case {
        const char* text;
        const char* expanded;
    } cases[] = {
        {"out_#yyyy##mm##dd#_#hh##mi##ss#.sql", "out_20240305_070809.sql"},
        {"#YYYY#-#Mm#-#yyyy#", "2024-03-2024"},
        {"plain.txt", "plain.txt"},
        {"#x# and #mm", "#x# and #mm"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExpandDateMacros(c.text, now), c.expanded) << c.text;
    EXPECT_EQ(ExpandDateMacros("no macros"), "no macros");
    // Only the length is checked, as the year is four digits.
    EXPECT_EQ(ExpandDateMacros("#yyyy#").size(), 4u);
}

// Milliseconds are rounded to seconds before the hh:mm:ss split: 500 rounds up, and 59500 gives
// 00:01:00. Hours grow past two digits, and negative input gives zero. EstimateRemaining scales
// elapsed by rows left per row done: 1 of 3 in 1000 ms gives 2 × 1000 = 2000. No rows done, a zero
// total, or done at or above total give 0.
TEST(DBFunctions, ElapsedAndRemainingTime)
{
    struct Elapsed {
        std::int64_t ms;
        const char* text;
    } elapsed[] = {
        {0, "00:00:00"},         {499, "00:00:00"},       {500, "00:00:01"},
        {59'500, "00:01:00"}, // never "00:00:60"
        {3'599'600, "01:00:00"}, {3'723'000, "01:02:03"}, {360'000'000, "100:00:00"},
        {-5, "00:00:00"},
    };
    for (const auto& c : elapsed)
        EXPECT_EQ(FormatElapsed(c.ms), c.text) << c.ms;

    struct Remaining {
        std::int64_t done, total, elapsed, remaining;
    } remaining[] = {
        {50, 100, 1000, 1000}, {1, 3, 1000, 2000}, {100, 100, 5000, 0},
        {0, 100, 1000, 0},     {10, 0, 1000, 0},   {150, 100, 1000, 0}, // more rows than expected
    };
    for (const auto& c : remaining)
        EXPECT_EQ(EstimateRemaining(c.done, c.total, c.elapsed), c.remaining) << c.done << "/" << c.total;
}

// IsNullWord accepts only lowercase null and (null). IsNullText accepts empty, one or two dashes
// and n/a in either case. IsVarcharWithLength needs a varchar-family name with a parenthesised
// length, MAX included.
TEST(DBFunctions, NullTextsAndVarcharTypes)
{
    struct Case {
        const char* text;
        bool nullWord;
        bool nullText;
    } cases[] = {
        {"null", true, false}, {"(null)", true, false}, {"NULL", false, false}, {" null", false, false},
        {"", false, true},     {"-", false, true},      {"--", false, true},    {"n/a", false, true},
        {"N/A", false, true},  {"---", false, false},   {"0", false, false},    {"NA", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsNullWord(c.text), c.nullWord) << c.text;
        EXPECT_EQ(IsNullText(c.text), c.nullText) << c.text;
    }

    struct Type {
        const char* type;
        bool varchar;
    } types[] = {{"varchar(10)", true}, {"VARCHAR2(10)", true}, {"nvarchar(MAX)", true},
                 {"varchar", false},    {"char(10)", false},    {"character varying(20)", false}};
    for (const auto& t : types)
        EXPECT_EQ(IsVarcharWithLength(t.type), t.varchar) << t.type;
}
