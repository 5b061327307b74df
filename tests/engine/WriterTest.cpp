/*
 * Drives the PostgreSQL writer against a live test server, each test in its own scratch schema
 * with the session zone set to UTC. Open creates a table, fills a TDBTableStruct from it and asks
 * the convert factory for a writer bound to that structure. Every test then follows the same
 * order: BeforeWork, one Put per row (BeginRecord, SetValue per column, Write), then AfterWork.
 * Results are read back as text through Rows, and failures are caught as ETabrelayError text
 * through Failure.
 */
#include "dac/UConnection.h"
#include "dac/UQuery.h"
#include "db/UDBObjectFactory.h"
#include "engine/UDBConvertObjectFactory.h"
#include "engine/UDBTableStruct.h"
#include "engine/UDBWriteExecutor.h"
#include "engine/USqlCreator.h"
#include "engine/UUniDBWriter.h"
#include "log/UDebugHelper.h"
#include "support/DbConnect.h"
#include "support/ScratchSchema.h"
#include "support/TempDir.h"
#include "support/TestEnv.h"
#include "util/UExceptions.h"
#include "util/UHex.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// A source value: text, or NULL.
using TValue = std::optional<std::string>;
using TRow = std::vector<TValue>;
// An empty optional: Put sends it as empty text with the null flag set, so a NULL stays distinct
// from a stored "".
const TValue Null;

// The PostgreSQL writer of a fresh schema on the test server, as the
// destination options create it: through the convert factory's "Writer" role.
class Writer : public ::testing::Test {
protected:
    void SetUp() override
    {
        TABRELAY_REQUIRE_PG(pg);
        Scratch.Create(pg);
        Factory = ConnectPostgresFactory(pg);
        // With the zone at UTC, timestamptz read-backs end in "+00", e.g. "10:00:00.5 +02:00"
        // comes back as "08:00:00.5+00".
        C().ExecSQL("set time zone 'UTC'");
    }
    void TearDown() override
    {
        // Ends the work of the last writer even when a test stopped between BeforeWork and
        // AfterWork; tests that already called AfterWork get a second call here.
        if (W)
            W->AfterWork();
    }

    TConnection& C() { return Factory->GetConnection(); }

    // Creates the table (unless `ddl` is empty), fills the structure from it
    // and makes the writer; BeforeWork is the caller's.
    TUniDBWriter& Open(const std::string& table, const std::string& ddl, const std::string& mode = "Append",
                       const std::string& key = "")
    {
        // An empty ddl is for a table the test already created, such as the referenced parent;
        // FillStruct reads the columns of the existing table, so the table must exist first.
        if (!ddl.empty())
            C().ExecSQL("create table " + Schema + "." + table + " (" + ddl + ")");
        Struct = std::make_unique<TDBTableStruct>();
        Struct->SetFactory(Factory.get());
        Struct->SchemaName = Schema;
        Struct->TableName = table;
        Struct->FillStruct();
        Struct->ImportMode = mode;
        Struct->UpdateKey = key;
        TDBConvertObjectFactory convert;
        convert.SetConnection(&C());
        // The writer keeps a pointer to Struct; W is declared after Struct, so it is destroyed
        // first.
        W = convert.NewWriter();
        W->SetTableStruct(Struct.get());
        return *W;
    }

    void Put(const TRow& row)
    {
        W->BeginRecord();
        for (std::size_t i = 0; i < row.size(); ++i)
            W->SetValue(static_cast<int>(i), row[i].value_or(""), !row[i].has_value());
        W->Write();
    }

    // The error text of a row that must fail; empty when it did not.
    std::string Failure(const TRow& row)
    {
        // Only ETabrelayError is turned into text; any other exception escapes and fails the test.
        try {
            Put(row);
        } catch (const ETabrelayError& e) {
            return e.what();
        }
        return {};
    }

    // Rows as "a|b;" with NULL shown as "<null>".
    std::string Rows(const std::string& sql)
    {
        std::string text;
        for (const std::string& row : QueryRows(C(), sql, "<null>"))
            text += row + ";";
        return text;
    }

    TScratchSchema Scratch;
    // Initialised from Scratch, which must therefore be declared above it: members are built in
    // declaration order.
    const std::string Schema = Scratch.Name();
    TIsolatedHome Home;
    std::unique_ptr<TDBObjectFactory> Factory;
    std::unique_ptr<TDBTableStruct> Struct;
    std::unique_ptr<TUniDBWriter> W;
};

TEST_F(Writer, EachImportModeWritesWhatItShould)
{
    struct Case {
        std::string Mode, Key;
        std::vector<TRow> Rows;
        std::string Expected;
    };
    const std::vector<Case> cases = {
        {"Append", "", {{"3", "c"}}, "1|old;2|keep;3|c;"},
        // An empty or unknown mode appends: only "Replace" empties the table.
        {"", "", {{"3", "c"}}, "1|old;2|keep;3|c;"},
        {"Appendix", "", {{"3", "c"}}, "1|old;2|keep;3|c;"},
        {"Replace", "", {{"1", "new"}, {"3", "c"}}, "1|new;3|c;"},
        {"REPLACE", "", {{"3", "c"}}, "3|c;"},
        // A key that matches no row changes nothing.
        {"Update", "id", {{"1", "new"}, {"9", "x"}}, "1|new;2|keep;"},
        {"Upsert", "id", {{"1", "new"}, {"3", "c"}}, "1|new;2|keep;3|c;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode '" + c.Mode + "'");
        // Each case starts from a fresh table, so no mode sees the rows of the one before.
        C().ExecSQL("drop table if exists " + Schema + ".modes");
        TUniDBWriter& w = Open("modes", "id integer primary key, name varchar(20)", c.Mode, c.Key);
        // Seeded after Open but before BeforeWork: "Replace" still removes 1|old and 2|keep, so
        // the emptying happens no earlier than BeforeWork.
        C().ExecSQL("insert into " + Schema + ".modes values (1, 'old'), (2, 'keep')");
        w.BeforeWork();
        // Every mode in these cases writes row by row.
        EXPECT_EQ(w.WriteMethod(), TRunSettings::TWriteMethod::OneByOne);
        for (const TRow& row : c.Rows)
            Put(row);
        // Rows sent, not rows changed: the Update case counts 2 although key 9 matches nothing.
        EXPECT_EQ(w.RowCounter(), static_cast<int>(c.Rows.size()));
        w.AfterWork();
        EXPECT_EQ(Rows("select id, name from " + Schema + ".modes order by id"), c.Expected);
    }
}

TEST_F(Writer, IsCreatedByKindAndDescribesItsTable)
{
    TUniDBWriter& w = Open("t", "id integer");
    EXPECT_EQ(w.ClassName(), "TPostgresWriter");
    // Schema and table are both quoted in the description.
    EXPECT_EQ(w.Description(), "To Table: \"" + Schema + "\".\"t\"");
    EXPECT_TRUE(w.NeedsSourceTableStruct());
    EXPECT_FALSE(w.NeedsSourceSample());
    Struct->DateFormats.SetValue("id", "Auto Detect");
    // The sample need is read from the structure when asked, so a format changed after Open
    // counts.
    EXPECT_TRUE(w.NeedsSourceSample());
}

// Since child references parent, the table cannot simply be emptied for "Replace"; the writer
// deletes instead, which succeeds while child is empty.
TEST_F(Writer, ReplaceOfAReferencedTableFallsBackToDelete)
{
    C().ExecSQL("create table " + Schema + ".parent (id integer primary key); insert into " + Schema +
                ".parent values (1), (2)");
    C().ExecSQL("create table " + Schema + ".child (pid integer references " + Schema + ".parent)");
    TUniDBWriter& w = Open("parent", "", "Replace");
    w.BeforeWork();
    Put({"5"});
    w.AfterWork();
    EXPECT_EQ(Rows("select id from " + Schema + ".parent"), "5;");

    // A referenced row cannot be deleted either: the unit stops, naming the delete.
    C().ExecSQL("insert into " + Schema + ".child values (5)");
    try {
        // Now child holds 5, so the delete of BeforeWork fails; the text starts with the statement
        // and a blank line, then the server's foreign key error.
        w.BeforeWork();
        FAIL() << "cleaning a referenced row must fail";
    } catch (const ETabrelayError& e) {
        const std::string text = e.what();
        // rfind(prefix, 0) == 0 is a starts-with check.
        EXPECT_EQ(text.rfind("delete from \"" + Schema + "\".\"parent\"\r\n\r\n", 0), 0u) << text;
        EXPECT_NE(text.find("foreign key"), std::string::npos) << text;
    }
    EXPECT_EQ(Rows("select id from " + Schema + ".parent"), "5;");
}

TEST_F(Writer, NoColumnsStopsTheUnit)
{
    TUniDBWriter& w = Open("t", "id integer");
    // Clearing the columns after Open is enough: BeforeWork checks them and throws the exact text
    // below.
    Struct->FieldNames.Clear();
    try {
        w.BeforeWork();
        FAIL();
    } catch (const ETabrelayError& e) {
        EXPECT_STREQ(e.what(), "FieldNames is not init.");
    }
}

TEST_F(Writer, NullWordsMarkersAndEmptyTexts)
{
    // By default every text is stored as it is; config.ini's NullWords
    // makes "null" and "(null)" NULL. A column's marker holds either way.
    for (const char* nullWords : {"0", "1"}) {
        SCOPED_TRACE(std::string("NullWords=") + nullWords);
        // With NullWords off, the expected text is the source text itself; with it on, "null" and
        // "(null)" read back as "<null>" while "NULL" stays, so the words match by exact case.
        const std::string word = nullWords[0] == '1' ? "<null>" : "";
        // Separate tables t0 and t1, since the loop opens twice without dropping.
        const std::string table = std::string("t") + nullWords;
        TUniDBWriter& w = Open(table, "id integer, s varchar(20), m varchar(20)");
        // Settings are changed between Open and BeforeWork.
        w.Settings.NullWords = nullWords[0] == '1';
        // "N/a" in m becomes NULL under marker "n/a", while "N/A" in s is stored as text: the
        // marker ignores case but binds to its own column.
        Struct->NullMarkers.SetValue("m", "n/a");
        w.BeforeWork();
        const std::vector<std::pair<TValue, std::string>> cases = {
            {"null", word.empty() ? "null" : word},
            {"(null)", word.empty() ? "(null)" : word},
            {"NULL", "NULL"},
            {"", ""},
            {Null, "<null>"},
            {"N/A", "N/A"},
            {" x ", " x "},
        };
        std::string expected;
        for (std::size_t i = 0; i < cases.size(); ++i) {
            // Column m carries the marker "n/a": any case of it is NULL there only.
            Put({std::to_string(i), cases[i].first, "N/a"});
            expected += std::to_string(i) + "|" + cases[i].second + "|<null>;";
        }
        w.AfterWork();
        EXPECT_EQ(Rows("select id, s, m from " + Schema + "." + table + " order by id"), expected);
    }
}

TEST_F(Writer, NullSourceValueIsNullInEveryType)
{
    TUniDBWriter& w = Open("t", "i integer, b bigint, n numeric(12,2), f double precision, ok boolean, d date, "
                                "ts timestamp, tz timestamptz, by bytea, tx text, v varchar(5)");
    w.BeforeWork();
    // Eleven NULL values, one per column, so num_nulls must return 11.
    Put(TRow(11, Null));
    w.AfterWork();
    EXPECT_EQ(Rows("select num_nulls(i, b, n, f, ok, d, ts, tz, by, tx, v) from " + Schema + ".t"), "11;");
}

TEST_F(Writer, NumbersArriveWithEveryDigit)
{
    TUniDBWriter& w = Open("t", "id integer, i integer, b bigint, f double precision, n numeric, ok boolean");
    w.BeforeWork();
    struct Case {
        TRow Row;
        std::string Stored; // empty: the row must fail
    };
    // Failing rows 9, 6, 7 and 8 leave nothing behind, so the expected text holds ids 1, 2, 3, 4,
    // 5 and 10 in that order, which is also their sorted order.
    const std::vector<Case> cases = {
        // "1,5" first fixes the float column's format as comma-decimal.
        {{"1", "(42)", "-", "1,5", "12345678901234567890123456789012345678", "True"},
         "1|42|<null>|1.5|12345678901234567890123456789012345678|true"},
        {{"2", " 7 ", "1234567890123456789", "2.000,25", "-0.000000000000000000000000000001", "0"},
         "2|7|1234567890123456789|2000.25|-0.000000000000000000000000000001|false"},
        {{"3", "N/A", "--", "", "(12.50)", ""}, "3|<null>|<null>|<null>|12.50|<null>"},
        {{"4", "-5", "1234567890", "NaN", "1e3", "1"}, "4|-5|1234567890|NaN|1000|true"},
        // Beyond 9 characters the server reads the text: within int4 it
        // stores, beyond it refuses.
        {{"5", "1234567890", "0", "0", "0", "false"}, "5|1234567890|0|0|0|false"},
        // A text that reads as a plain number elsewhere is read in the
        // column's own format: "." groups thousands here.
        {{"10", "0", "-12", "2.500", "0", "false"}, "10|0|-12|2500|0|false"},
        {{"9", "12345678901", "0", "0", "0", "false"}, ""},
        {{"6", "abc", "0", "0", "0", "false"}, ""},
        {{"7", "1", "0", "0", "1.2.3", "false"}, ""},
        // A boolean that is no boolean must not silently become false.
        {{"8", "1", "0", "0", "0", "maybe"}, ""},
    };
    std::string expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(*c.Row[0]);
        // An empty Stored means the row must fail; Failure returns empty text on success.
        if (c.Stored.empty()) {
            EXPECT_NE(Failure(c.Row), "");
        } else {
            EXPECT_EQ(Failure(c.Row), "");
            expected += c.Stored + ";";
        }
    }
    w.AfterWork();
    // Casting to text makes the comparison exact, digits and NaN included.
    EXPECT_EQ(Rows("select id, i, b, f::text, n::text, ok::text from " + Schema + ".t order by id"), expected);
}

TEST_F(Writer, ConversionFailureNamesTheColumn)
{
    TUniDBWriter& w = Open("t", "id integer, ok boolean");
    w.BeforeWork();
    const std::string text = Failure({"1", "maybe"});
    // The message starts with the executor method and the column name; the failed row is not
    // counted, so RowCounter stays 0.
    EXPECT_EQ(text.rfind("TOneByOneExecutor.SetValue ok\r\n", 0), 0u) << text;
    EXPECT_EQ(w.RowCounter(), 0);
}

TEST_F(Writer, DatesAndTimeStamps)
{
    TUniDBWriter& w = Open("t", "id integer, d date, ts timestamp, tz timestamptz");
    w.BeforeWork();
    Put({"1", "1899-12-31", "2014-01-31 10:00:00", "2014-01-31 10:00:00.5 +02:00"});
    Put({"2", "2014-01-31", " 1900-01-01 00:00:00 ", "2014-01-31 10:00:00.0 -05:30"});
    Put({"3", "", "", ""});
    // Without NullWords, "-" in a date column is an error rather than NULL.
    EXPECT_NE(Failure({"4", "-", "2014-01-31", ""}), "");
    w.AfterWork();
    // Row 2's timestamp is trimmed before storing; 10:00 at -05:30 is 15:30 in UTC. Empty texts
    // store NULL in every date type.
    EXPECT_EQ(Rows("select id, d::text, ts::text, tz::text from " + Schema + ".t order by id"),
              "1|1899-12-31|2014-01-31 10:00:00|2014-01-31 08:00:00.5+00;"
              "2|2014-01-31|1900-01-01 00:00:00|2014-01-31 15:30:00+00;"
              "3|<null>|<null>|<null>;");
}

TEST_F(Writer, NullWordsMakeZeroDatesNull)
{
    TUniDBWriter& w = Open("t", "id integer, d date, ts timestamp, tz timestamptz");
    w.Settings.NullWords = true;
    w.BeforeWork();
    // With NullWords on, the dates 1899-12-31 and 1900-01-01 00:00:00 are NULL too, as are "-",
    // "N/A", "null" and "(null)".
    Put({"1", "1899-12-31", " 1900-01-01 00:00:00 ", "null"});
    Put({"2", "-", "N/A", "(null)"});
    w.AfterWork();
    EXPECT_EQ(Rows("select id, d::text, ts::text, tz::text from " + Schema + ".t order by id"),
              "1|<null>|<null>|<null>;2|<null>|<null>|<null>;");
}

TEST_F(Writer, TypedValuesGoInAsTheyAre)
{
    // Times in the daylight-saving gap of the session's zone, under a
    // format that knows no fraction.
    C().ExecSQL("set time zone 'Europe/Berlin'");
    TUniDBWriter& w = Open("t", "id integer, f double precision, n numeric, ts timestamp, tz timestamptz");
    Struct->DateFormats.SetValue("ts", "yyyy-mm-dd hh24:mi:ss");
    Struct->DateFormats.SetValue("tz", "yyyy-mm-dd hh24:mi:ss");
    using enum TFieldType;
    // Typed source fields: values are stored as given, so the microseconds survive a format
    // without fractions, and Berlin's nonexistent 02:30 on 2024-03-31 is kept unchanged.
    Struct->SourceFieldTypes = {ftInteger, ftFloat, ftFMTBcd, ftTimeStamp, ftTimeStampOffset};
    w.BeforeWork();
    // "1E5" first would make a detected number format hexadecimal.
    Put({"1", "1E5", "1.000", "2024-03-31 02:30:00.000001", "2024-03-31 02:30:00.5 +00:00"});
    Put({"2", "-0", "1E-130", "0001-01-01 00:00:00", "2024-10-27 02:30:00.0 +01:00"});
    Put({"3", "NaN", "", "", ""});
    w.AfterWork();
    // Back to UTC before reading, so tz shows "+00": 02:30 at +01:00 on 2024-10-27 reads 01:30.
    C().ExecSQL("set time zone 'UTC'");
    EXPECT_EQ(Rows("select id, f::text, n::text, ts::text, tz::text from " + Schema + ".t order by id"),
              "1|100000|1.000|2024-03-31 02:30:00.000001|2024-03-31 02:30:00.5+00;"
              "2|-0|" +
                  std::string("0.") + std::string(129, '0') +
                  "1|0001-01-01 00:00:00|2024-10-27 01:30:00+00;"
                  "3|NaN|<null>|<null>|<null>;");
}

TEST_F(Writer, BytesFromHexadecimalText)
{
    TUniDBWriter& w = Open("t", "id integer, b bytea");
    w.BeforeWork();
    Put({"1", "00FF0A00"});
    // Empty text stores an empty byte string, not NULL: its hex encoding reads back as "".
    Put({"2", ""});
    EXPECT_NE(Failure({"3", "0G"}), "");
    // "0G" has a character that is no hex digit, and "ABC" has an odd number of digits; both rows
    // fail.
    EXPECT_NE(Failure({"3", "ABC"}), "");
    w.AfterWork();
    EXPECT_EQ(Rows("select id, encode(b, 'hex') from " + Schema + ".t order by id"), "1|00ff0a00;2|;");
}

TEST_F(Writer, LargeObjectsWholeWithoutPreparing)
{
    TUniDBWriter& plain = Open("plain", "id integer");
    plain.BeforeWork();
    EXPECT_TRUE(plain.Query()->Prepared());
    plain.AfterWork();
    // AfterWork releases the prepared statement of the plain table.
    EXPECT_FALSE(plain.Query()->Prepared());

    TUniDBWriter& w = Open("lob", "id integer, doc text, img bytea");
    w.BeforeWork();
    // A table with text and bytea columns is written without preparing.
    EXPECT_FALSE(w.Query()->Prepared());
    constexpr std::size_t size = 5 * 1024 * 1024;
    std::string doc(size, 'a');
    for (std::size_t i = 0; i < size; i += 1000)
        doc[i] = static_cast<char>('a' + (i / 1000) % 26);
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i % 251);
    Put({"1", doc, BytesToHex(bytes, true)});
    w.AfterWork();
    TQuery q(C());
    q.SetSQL("select doc, img from " + Schema + ".lob");
    q.Open();
    ASSERT_FALSE(q.Eof());
    // Comparing with == inside EXPECT_TRUE keeps a mismatch from printing both 5 MiB strings.
    EXPECT_TRUE(q.Fields(0).AsString() == doc);
    EXPECT_TRUE(q.Fields(1).AsString() == bytes);
}

TEST_F(Writer, FailingRowReportsTheStatementAndTheNextRowIsWritten)
{
    TUniDBWriter& w = Open("t", "id integer primary key, name varchar(5)");
    w.BeforeWork();
    Put({"1", "a"});
    const std::string text = Failure({"1", "dup"});
    // The error text must begin with the writer's statement as StatementLines lays it out,
    // followed by the server's error.
    const std::string sql = TDBWriteExecutor::StatementLines(w.Query()->SQL());
    EXPECT_EQ(text.rfind(sql + "\r\n", 0), 0u) << text;
    EXPECT_NE(text.find("duplicate key"), std::string::npos) << text;
    // The duplicate was not counted; the row that is too long for varchar(5) fails too, yet the
    // next valid row is still written and counted.
    EXPECT_EQ(w.RowCounter(), 1);
    EXPECT_NE(Failure({"2", "too long"}), "");
    Put({"2", "b"});
    EXPECT_EQ(w.RowCounter(), 2);
    w.AfterWork();
    EXPECT_EQ(Rows("select id, name from " + Schema + ".t order by id"), "1|a;2|b;");
}

TEST_F(Writer, RowLogOfDatesOnlyForTheFirstRows)
{
    TUniDBWriter& w = Open("t", "id integer primary key, d timestamp, n varchar(5)");
    w.BeforeWork();
    const std::string marker = "In TUniDBWriter.Write, All Date: ";
    for (int i = 0; i < 3; ++i)
        Put({std::to_string(i), "2014-01-31 10:00:00", "x"});
    TDebugHelper::ClearDebugLog();
    // Row 3 fails on execution: its date values are logged, nothing before it.
    EXPECT_NE(Failure({"0", " 2014-02-01 ", "x"}), "");
    const std::string log = TDebugHelper::GetDebugText();
    EXPECT_NE(log.find("[warn]\t" + marker + "d=>\"2014-02-01\"    "), std::string::npos) << log;
    EXPECT_EQ(log.find("2014-01-31"), std::string::npos) << log;

    // A conversion failure leaves no dates behind for the next row's log.
    TDebugHelper::ClearDebugLog();
    // "x" fails conversion in the integer id; id 1 then fails as a duplicate, and its log must not
    // carry the 2014-03-01 of the row before.
    EXPECT_NE(Failure({"x", "2014-03-01", "x"}), "");
    EXPECT_NE(Failure({"1", "2014-04-01", "x"}), "");
    EXPECT_EQ(TDebugHelper::GetDebugText().find("2014-03-01"), std::string::npos);

    for (int i = 3; i < 30; ++i)
        Put({std::to_string(i), "2014-01-31 10:00:00", "x"});
    // Three rows before the failures plus 27 here make 30; none of the failed rows counted.
    ASSERT_EQ(w.RowCounter(), 30);
    TDebugHelper::ClearDebugLog();
    EXPECT_NE(Failure({"0", "2014-02-01", "x"}), "");
    // At row 30 a failing row writes no date log at all.
    EXPECT_EQ(TDebugHelper::GetDebugText().find(marker), std::string::npos);
}

} // namespace
