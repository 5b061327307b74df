#include "dac/UConnection.h"
#include "engine/UDBConvertObjectFactory.h"
#include "engine/UPartColumnDataReader.h"
#include "engine/UPartRowDataReader.h"
#include "engine/UUniDBReader.h"
#include "settings/UIniFile.h"
#include "settings/URunSettings.h"
#include "support/DbConnect.h"
#include "support/TempDir.h"
#include "util/UExceptions.h"
#include "util/UStringList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// NULL shown apart from every text, so that a test sees which one arrived.
const std::string Null = "<NULL>";

class UniDBReader : public ::testing::Test {
protected:
    void SetUp() override
    {
        TABRELAY_REQUIRE_ORA_STANDIN(ora);
        Conn = NewTestConnection(ora, "Oracle", ora.database);
        Conn->Connect();
        Conn->ExecSQL("set time zone 'UTC'");
        Factory.SetConnection(Conn.get());
        Reader = Factory.NewReader();
    }

    void OpenQuery(const std::string& sql)
    {
        Reader->SourceKind = "Query";
        Reader->Statement = sql;
        Reader->Open();
    }

    // The rest of the rows, each value as text or Null; checks that a NULL
    // reads as empty text in both value operations.
    std::vector<std::vector<std::string>> Rows()
    {
        std::vector<std::vector<std::string>> rows;
        for (; Reader->HasNext(); Reader->Next()) {
            auto& row = rows.emplace_back();
            for (int i = 0; i < Reader->ColumnCount(); ++i) {
                const std::string v = Reader->Value(i);
                EXPECT_EQ(Reader->FilteredValue(i), v);
                if (Reader->IsNull(i)) {
                    EXPECT_EQ(v, "") << Reader->ColumnName(i);
                }
                row.push_back(Reader->IsNull(i) ? Null : v);
            }
        }
        return rows;
    }

    std::vector<std::vector<std::string>> ReadAll(const std::string& sql)
    {
        OpenQuery(sql);
        return Rows();
    }

    TScopedEnv Backend{"TABRELAY_ORACLE_BACKEND", "standin"};
    std::unique_ptr<TConnection> Conn;
    TDBConvertObjectFactory Factory;
    std::unique_ptr<TUniDBReader> Reader;
};

using TRows = std::vector<std::vector<std::string>>;

} // namespace

TEST_F(UniDBReader, EveryTypeReadsAsText)
{
    const struct {
        const char* sql;
        TRows expected;
    } cases[] = {
        // Date, time stamps with their fractions, offsets with their sign.
        {R"(select "D", "TS", "TS3", "TSTZ" from "DATES" where "ID" in (2, 4, 5, 7) order by "ID")",
         {{"1899-12-31 23:59:59", "1899-12-31 23:59:59.999999", "1899-12-31 23:59:59.999",
           "1900-01-01 03:29:59.5 +00:00"},
          {"2000-02-29 12:34:56", "2000-02-29 12:34:56.123456", "2000-02-29 12:34:56.123",
           "2000-02-29 06:49:56.123456 +00:00"},
          {"2038-01-19 03:14:08", "2038-01-19 03:14:07.999999", "2038-01-19 03:14:08.5",
           "2038-01-19 11:14:08.0 +00:00"},
          {Null, Null, Null, Null}}},
        // NUMBER(38) beyond 64 bits keeps every digit.
        {R"(select "N_38", "N_12_2", "N_INT" from "NUMBERS" where "ID" in (2, 3, 5, 6) order by "ID")",
         {{"12345678901234567890123456789012345678", "9999999999.99", "2147483647"},
          {"-99999999999999999999999999999999999999", "-9999999999.99", "-2147483648"},
          {"9223372036854775808", "-0.01", "-1"},
          {Null, Null, Null}}},
        // RAW as upper-case hexadecimal; a zero-length BLOB is no NULL.
        {R"(select "GUID", "DATA" from "BINARIES" where "ID" in (1, 3, 4) order by "ID")",
         {{"00112233445566778899AABBCCDDEE00", Null}, {"00000000000000000000000000000000", ""}, {Null, Null}}},
        // '' stays an empty text apart from NULL, in CLOB and LONG alike.
        {R"(select "TITLE", "BODY", "LEGACY" from "DOCUMENTS" where "DOC_ID" > 1 order by "DOC_ID")",
         {{"Empty", "", ""}, {"Null", Null, Null}, {"Small", "first line\r\nsecond line\twith a tab", Null}}},
    };
    for (const auto& c : cases) {
        TRows got = ReadAll(c.sql);
        // Row 1 of BINARIES holds 256 values, checked below on its own.
        if (std::string(c.sql).find("BINARIES") != std::string::npos)
            got[0][1] = Null;
        EXPECT_EQ(got, c.expected) << c.sql;
        Reader->Close();
    }
}

TEST_F(UniDBReader, BytesAreUpperCaseHexadecimalWhole)
{
    const TRows rows = ReadAll(R"(select "DATA" from "BINARIES" where "ID" in (1, 2) order by "ID")");
    ASSERT_EQ(rows.size(), 2u);
    std::string all;
    const char* digits = "0123456789ABCDEF";
    for (int b = 0; b < 256; ++b)
        all += {digits[b >> 4], digits[b & 15]};
    EXPECT_EQ(rows[0][0], all);
    std::string mib;
    for (int i = 0; i < 262144; ++i)
        mib += "00FF7F80";
    EXPECT_TRUE(rows[1][0] == mib) << "1 MiB blob of " << rows[1][0].size() << " digits";
}

TEST_F(UniDBReader, ALargeClobArrivesWhole)
{
    const TRows rows = ReadAll(R"(select "BODY" from "DOCUMENTS" where "DOC_ID" = 1)");
    ASSERT_EQ(rows.size(), 1u);
    std::string line = "Grüße, 世界! 🙂 0123456789 abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ\n";
    std::string body;
    for (int i = 0; i < 70000; ++i)
        body += line;
    ASSERT_EQ(rows[0][0].size(), 6090000u);
    EXPECT_TRUE(rows[0][0] == body);
}

TEST_F(UniDBReader, CountsTheRowsAtOpen)
{
    const struct {
        const char* sql;
        std::int32_t count;
        std::size_t rowsRead;
    } cases[] = {
        {R"(select * from "EVENTS")", 5000, 5000},
        {R"(select * from "EMPTY_ROWS")", 0, 0},
        // " pivot" in the text: counted by the count query, before the rows.
        {R"(select "EVENT_ID" as pivot_id from "EVENTS" where "EVENT_ID" <= 30)", 30, 30},
        {R"(SELECT "EVENT_ID" AS UNPIVOT_ID FROM "EVENTS" WHERE "EVENT_ID" <= 7)", 7, 7},
        // A count query that fails (the ";" breaks the wrapped statement)
        // leaves -1 and the rows readable.
        {R"(select "EVENT_ID" as pivot_id from "EVENTS" where "EVENT_ID" <= 3;)", -1, 3},
        // "declare " in the text opens a scrollable query; it reads alike.
        {R"(select 'declare x' as "D" from "EVENTS" where "EVENT_ID" <= 4)", 4, 4},
    };
    for (const auto& c : cases) {
        OpenQuery(c.sql);
        EXPECT_EQ(Reader->RecordCount(), c.count) << c.sql;
        EXPECT_EQ(Reader->RecNo(), 1);
        EXPECT_EQ(Rows().size(), c.rowsRead) << c.sql;
        Reader->Close();
        EXPECT_EQ(Reader->RecordCount(), 0);
        EXPECT_EQ(Reader->ColumnCount(), 0);
    }
}

TEST_F(UniDBReader, ColumnNamesAndReopen)
{
    OpenQuery(R"(select "EVENT_ID", "KIND" as "Kind Of" from "EVENTS" where "EVENT_ID" <= 2 order by 1)");
    EXPECT_EQ(Reader->ColumnCount(), 2);
    EXPECT_EQ(Reader->ColumnName(1), "Kind Of");
    EXPECT_EQ(Rows(), (TRows{{"1", "logout"}, {"2", "purchase"}}));
    Reader->Close();
    Reader->Open();
    EXPECT_EQ(Rows().size(), 2u);
}

TEST_F(UniDBReader, OpenFetchesAsManyOracleRowsAsTheRunAsks)
{
    Reader->Settings.OracleFetchRows = 1000;
    Reader->SetFetchRows(7);
    OpenQuery(R"(select "EVENT_ID" from "EVENTS" order by 1)");
    EXPECT_EQ(Reader->FetchRows(), 1000);
    Reader->Settings = TRunSettings();
    OpenQuery(R"(select "EVENT_ID" from "EVENTS" order by 1)");
    EXPECT_EQ(Reader->FetchRows(), 0); // the client sizes each round trip by memory
}

TEST_F(UniDBReader, GotoIndexMovesForwardOnly)
{
    OpenQuery(R"(select "EVENT_ID" from "EVENTS" order by "EVENT_ID")");
    Reader->GotoIndex(1);
    EXPECT_EQ(Reader->RecNo(), 1);
    EXPECT_EQ(Reader->Value(0), "1");
    Reader->GotoIndex(5);
    EXPECT_EQ(Reader->RecNo(), 5);
    EXPECT_EQ(Reader->Value(0), "5");
    Reader->GotoIndex(3);
    EXPECT_EQ(Reader->Value(0), "5");
    // Row 1 asked again on a live query is no error; nothing moves.
    Reader->GotoIndex(1);
    EXPECT_EQ(Reader->Value(0), "5");
}

TEST_F(UniDBReader, GotoIndexOneFailsOnAQueryThatCannotDeliverIt)
{
    auto expectMessage = [](TDataReader& r, const std::string& text) {
        try {
            r.GotoIndex(1);
            ADD_FAILURE() << "no error, expected " << text;
        } catch (const ETabrelayError& e) {
            EXPECT_EQ(std::string(e.what()), text);
        }
    };
    TUniDBReader unconnected;
    expectMessage(unconnected, "Query is nil");

    OpenQuery(R"(select "EVENT_ID" from "EVENTS" where "EVENT_ID" <= 2)");
    Rows();
    expectMessage(*Reader, "Query is end");

    OpenQuery(R"(select "EVENT_ID" from "EVENTS" where "EVENT_ID" <= 2)");
    Reader->Next();
    Reader->Close();
    expectMessage(*Reader, "Query is not active");
}

TEST_F(UniDBReader, OpenFirstLimitsAQueryAndNeverFails)
{
    Reader->SourceKind = "Query";
    Reader->Statement = R"(select "EVENT_ID" from "EVENTS" order by "EVENT_ID")";
    Reader->OpenFirst(10);
    EXPECT_NE(Reader->Statement.find("ROWNUM <= 10"), std::string::npos) << Reader->Statement;
    EXPECT_EQ(Reader->SampleError(), "");
    // The count is not checked: the stand-in rewrites only a trailing ROWNUM
    // limit, not one wrapped in the count query.
    const TRows rows = Rows();
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows.back()[0], "10");
    Reader->Close();

    Reader->Statement = R"(select * from "NO_SUCH_TABLE")";
    EXPECT_NO_THROW(Reader->OpenFirst(10));
    EXPECT_FALSE(Reader->HasNext());
    EXPECT_EQ(Reader->ColumnCount(), 0);
    EXPECT_EQ(Reader->RecordCount(), -1);
    // The database's message stays for the window to show.
    EXPECT_NE(Reader->SampleError().find("NO_SUCH_TABLE"), std::string::npos) << Reader->SampleError();
    Reader->Close();

    // A table source opens whole, but uncounted: a count of a large table
    // would take longer than the sample.
    Reader->SourceKind = "Table";
    Reader->Statement = R"(select * from "EVENTS")";
    Reader->OpenFirst(10);
    EXPECT_EQ(Reader->RecordCount(), -1);
    EXPECT_EQ(Rows().size(), 5000u);
}

TEST_F(UniDBReader, ErrorsOfTheStatementReachTheCaller)
{
    Reader->SourceKind = "Query";
    Reader->Statement = R"(select * from "NO_SUCH_TABLE")";
    EXPECT_THROW(Reader->Open(), ETabrelayError);
}

TEST_F(UniDBReader, DecoratorsOverTheStandin)
{
    OpenQuery(R"(select "EVENT_ID", "KIND", "AMOUNT" from "EVENTS" where "EVENT_ID" <= 100 order by "EVENT_ID")");
    TPartRowDataReader rows(*Reader, 20, 11);
    EXPECT_EQ(rows.RecordCount(), 20);
    rows.GotoIndex(1);
    EXPECT_EQ(rows.RecNo(), 1);
    EXPECT_EQ(Reader->Value(0), "11");

    TStringList indexes;
    for (const char* s : {"2", "-1", "0"})
        indexes.Add(s);
    TPartColumnDataReader columns(rows, indexes);
    EXPECT_EQ(columns.ColumnCount(), 3);
    EXPECT_EQ(columns.ColumnName(0), "AMOUNT");
    EXPECT_EQ(columns.FilteredValue(0), Reader->Value(2));
    EXPECT_EQ(columns.FilteredValue(1), "");
    EXPECT_TRUE(columns.IsNull(1));
    EXPECT_EQ(columns.FilteredValue(2), "11");
}
