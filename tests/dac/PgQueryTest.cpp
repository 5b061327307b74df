/*
 * Runs TQuery against a PostgreSQL table of eleven columns of different types, created in a
 * scratch schema. SetUp pins the session time zone to UTC so timestamptz values read back at a
 * fixed offset, and sets the search path so statements can name tr_values bare. Row returns one
 * row as texts for whole-row comparisons. The tests cover parameter binding, NULLs, prepared
 * reuse, field types, values loaded from streams, named-parameter parsing, error details and rows
 * affected.
 */
#include "dac/UDatabaseError.h"
#include "dac/UQuery.h"
#include "support/DbConnect.h"
#include "support/ScratchSchema.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

class PgQuery : public ::testing::Test {
protected:
    void SetUp() override
    {
        TABRELAY_REQUIRE_PG(pg);
        Scratch.Create(pg);
        Conn = ConnectPostgres(pg);
        Conn->ExecSQL("set time zone 'UTC'");
        // The statements name their table without a schema.
        Conn->ExecSQL("set search_path to " + Scratch.Quoted());
        Conn->ExecSQL("create table tr_values (id int primary key, t text, v varchar(20), i bigint, n numeric, "
                      "f float8, b bool, d date, ts timestamp(6), tz timestamptz, by bytea)");
    }

    // The texts of the row with that id, in column order, "<null>" for NULL.
    std::vector<std::string> Row(int id)
    {
        TQuery q(*Conn);
        q.SetSQL("select * from tr_values where id = :id");
        q.ParamByName("id").SetInteger(id);
        q.Open();
        std::vector<std::string> r;
        // An id with no row gives an empty vector, which differs from any stored row of eleven
        // texts.
        if (q.Eof())
            return r;
        for (int i = 0; i < q.FieldCount(); ++i)
            r.push_back(q.Fields(i).IsNull() ? "<null>" : q.Fields(i).AsString());
        return r;
    }

    TScratchSchema Scratch;
    std::unique_ptr<TConnection> Conn;
};

} // namespace

TEST_F(PgQuery, ParametersOfEveryTypeRoundTrip)
{
    TQuery ins(*Conn);
    ins.SetSQL("insert into tr_values values (:id, :t, :v, :i, :n, :f, :b, :d, :ts, :tz, :by)");
    ASSERT_EQ(ins.Params().Count(), 11);
    // ParamByName matches without case: "ID" finds the parameter written :id.
    ins.ParamByName("ID").SetInteger(1);
    ins.ParamByName("t").SetString("Grüße, 日本, 😀 and 'quotes' \"too\"");
    ins.ParamByName("v").SetString("");
    // One above the smallest 64-bit value, which must survive the trip as bigint.
    ins.ParamByName("i").SetInteger(-9223372036854775807LL);
    // This numeric has more digits than a double holds, so it must travel as decimal text to read
    // back unchanged.
    ins.ParamByName("n").SetDecimal("-12345678901234567890123456789.000000000123");
    ins.ParamByName("f").SetFloat(0.1);
    ins.ParamByName("b").SetBoolean(true);
    // A date before the common era checks that BC dates bind and print back with "BC".
    ins.ParamByName("d").SetDateTime(*ParseSQLTimeStamp("0044-03-15 BC"), TFieldType::ftDate);
    ins.ParamByName("ts").SetDateTime(*ParseSQLTimeStamp("2099-12-31 23:59:59.000001"), TFieldType::ftTimeStamp);
    // At offset -03:30, 10:00 local is 13:30 UTC, which is how the row reads back under the UTC
    // session zone.
    ins.ParamByName("tz").SetDateTime(*ParseSQLTimeStamp("2024-01-31 10:00:00-03:30"), TFieldType::ftTimeStampOffset);
    // The embedded zero bytes require bytea data to be bound by length.
    ins.ParamByName("by").SetBytes(std::string("\x00\x01\xff\x00", 4), TFieldType::ftBlob);
    ins.Execute();
    EXPECT_EQ(ins.RowsAffected(), 1);

    EXPECT_EQ(Row(1), (std::vector<std::string>{"1", "Grüße, 日本, 😀 and 'quotes' \"too\"", "", "-9223372036854775807",
                                                "-12345678901234567890123456789.000000000123", "0.1", "t",
                                                "0044-03-15 BC", "2099-12-31 23:59:59.000001", "2024-01-31 13:30:00+00",
                                                std::string("\x00\x01\xff\x00", 4)}));

    // NULL of each type, and the same prepared statement reused.
    ins.Prepare();
    EXPECT_TRUE(ins.Prepared());
    // The loop starts at 1 so id keeps a value for the primary key. Every other parameter becomes
    // NULL of its own declared type.
    for (int i = 1; i < ins.Params().Count(); ++i)
        ins.Params()[i].SetNull(ins.Params()[i].DataType());
    ins.ParamByName("id").SetInteger(2);
    ins.Execute();
    ins.Unprepare();
    EXPECT_FALSE(ins.Prepared());
    std::vector<std::string> nulls(11, "<null>");
    nulls[0] = "2";
    EXPECT_EQ(Row(2), nulls);
}

TEST_F(PgQuery, FieldsDescribeTheirTypes)
{
    TQuery q(*Conn);
    q.SetSQL("select * from tr_values");
    q.Open();
    EXPECT_TRUE(q.Eof());
    // On an empty result Eof is true and RecNo is 0.
    EXPECT_EQ(q.RecNo(), 0);
    using enum TFieldType;
    // text maps to ftMemo, while varchar(20) maps to ftString with Size 20. numeric maps to
    // ftFMTBcd.
    const TFieldType expected[] = {ftInteger, ftMemo, ftString,    ftLargeint,        ftFMTBcd, ftFloat,
                                   ftBoolean, ftDate, ftTimeStamp, ftTimeStampOffset, ftBlob};
    ASSERT_EQ(q.FieldCount(), 11);
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(q.Fields(i).DataType(), expected[i]) << q.Fields(i).FieldName();
    EXPECT_EQ(q.FieldByName("V").Size(), 20);
    // FieldByName matches without case, but FieldName keeps the name as the server reports it.
    EXPECT_EQ(q.FieldByName("v").FieldName(), "v");
    try {
        q.FieldByName("missing");
        FAIL();
    } catch (const ETabrelayError& e) {
        EXPECT_STREQ(e.what(), "Field 'missing' not found");
    }
}

TEST_F(PgQuery, LargeValuesLoadFromStreams)
{
    // This is 6 MiB of text and 4 MiB of bytes. Since 7 is odd, i * 7 cycles through all 256 byte
    // values, so any altered byte shows.
    std::string text(6 << 20, 'c');
    std::string bytes(4 << 20, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7);
    std::istringstream textIn(text), bytesIn(bytes);

    TQuery ins(*Conn);
    ins.SetSQL("insert into tr_values (id, t, by) values (3, :t, :by)");
    ins.ParamByName("t").LoadFromStream(textIn, TFieldType::ftMemo);
    ins.ParamByName("by").LoadFromStream(bytesIn, TFieldType::ftBlob);
    ins.Execute();

    TQuery q(*Conn);
    q.SetSQL("select t, by from tr_values where id = 3");
    q.Open();
    EXPECT_EQ(q.Fields(0).AsString(), text);
    EXPECT_EQ(q.Fields(1).AsBytes(), bytes);
}

TEST_F(PgQuery, NamedParametersAreFoundOnlyInCode)
{
    TQuery q(*Conn);
    // Only :a, :A and the quoted name are parameters, and :a and :A count as one, giving 2. The
    // marks inside the string literal, the dollar-quoted body and both comment kinds stay text,
    // and :: casts are not parameters.
    q.SetSQL("select :a::int + :A::int as s, ':b' as lit, $$:c$$ as body /* :d */ -- :e\n, :\"Quoted Name\" as q");
    ASSERT_EQ(q.Params().Count(), 2);
    EXPECT_EQ(q.Params()[0].Name(), "a");
    EXPECT_EQ(q.Params()[1].Name(), "Quoted Name");
    q.ParamByName("a").SetInteger(21);
    // Quoted parameter names are matched without case as well.
    q.ParamByName("quoted name").SetString("x");
    q.Open();
    // Both :a and :A take 21, so s is 42.
    EXPECT_EQ(q.FieldByName("s").AsInteger(), 42);
    EXPECT_EQ(q.FieldByName("lit").AsString(), ":b");
    EXPECT_EQ(q.FieldByName("body").AsString(), ":c");

    try {
        q.ParamByName("nope");
        FAIL();
    } catch (const ETabrelayError& e) {
        EXPECT_STREQ(e.what(), "Parameter 'nope' not found");
    }

    // Setting a new statement keeps the values of names that stay.
    q.SetSQL("select :a::int * 2");
    q.Open();
    // Parameter a still holds 21, and 21 * 2 gives 42.
    EXPECT_EQ(q.Fields(0).AsInteger(), 42);
}

TEST_F(PgQuery, StatementErrorsCarryServerMessageAndState)
{
    TQuery q(*Conn);
    q.SetSQL("select * from no_such_table");
    try {
        q.Open();
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_NE(std::string(e.what()).find("relation \"no_such_table\" does not exist"), std::string::npos);
        // SqlState carries the server's SQLSTATE code, and Statement carries the text that was
        // sent.
        EXPECT_EQ(e.SqlState(), "42P01");
        EXPECT_EQ(e.Statement(), "select * from no_such_table");
    }
    q.SetSQL("insert into tr_values (id) values (:id)");
    q.ParamByName("id").SetString("not a number");
    // The server rejects this text for an int column. The connection must stay usable, as the next
    // Execute shows.
    EXPECT_THROW(q.Execute(), EDatabaseError);
    q.ParamByName("id").SetInteger(9);
    q.Execute(); // the connection is still fine
    EXPECT_EQ(Row(9).size(), 11u);
}

TEST_F(PgQuery, ExecuteReportsRowsAffected)
{
    Conn->ExecSQL("insert into tr_values (id) select g from generate_series(10, 19) g");
    TQuery q(*Conn);
    q.SetSQL("update tr_values set t = 'x' where id >= :from");
    q.ParamByName("from").SetInteger(15);
    q.Execute();
    // Execute does not leave the query active. Ids 15 to 19 match, so 5 rows are affected.
    EXPECT_FALSE(q.Active());
    EXPECT_EQ(q.RowsAffected(), 5);
}
