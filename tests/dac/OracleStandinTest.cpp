/*
 * Runs the Oracle provider against the back end selected by TABRELAY_ORACLE_BACKEND=standin, whose
 * server version reports it running on PostgreSQL. It checks that this back end behaves as Oracle
 * would: described names and types, Oracle-only SQL, whole values, streaming with parameters,
 * per-statement errors inside transactions, and catalogue metadata. Each fixture test connects
 * afresh in SetUp and relies on the sample tables in the TR_SAMPLE and TR_OTHER schemas. A last
 * test outside the fixture checks that an unknown back-end name fails when the connection is
 * constructed.
 */
#include "dac/UDatabaseError.h"
#include "dac/UMetaData.h"
#include "dac/UQuery.h"
#include "dac/UUniProviders.h"
#include "support/DbConnect.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

// The Oracle provider reaching the stand-in database, chosen explicitly.
class OracleStandin : public ::testing::Test {
protected:
    void SetUp() override
    {
        TABRELAY_REQUIRE_ORA_STANDIN(ora);
        Conn = NewTestConnection(ora, "Oracle", ora.database);
        Conn->Connect();
        // The session zone is set to UTC, so time stamps with an offset read back with offset 0 in
        // ValuesArriveWhole.
        Conn->ExecSQL("set time zone 'UTC'");
    }

    // Open throws on a failing statement, which the transaction test relies on.
    std::unique_ptr<TQuery> Open(const std::string& sql)
    {
        auto q = std::make_unique<TQuery>(*Conn);
        q->SetSQL(sql);
        q->Open();
        return q;
    }

    // Declared before Conn, so the back-end setting is in place when SetUp connects. Members are
    // destroyed in reverse order, so the setting is restored only after Conn is gone.
    TScopedEnv Backend{"TABRELAY_ORACLE_BACKEND", "standin"};
    std::unique_ptr<TConnection> Conn;
};

} // namespace

TEST_F(OracleStandin, ReportsTypesAndNamesAsOracleDoes)
{
    EXPECT_TRUE(Conn->ServerVersion().starts_with("Oracle stand-in on PostgreSQL")) << Conn->ServerVersion();
    using enum TFieldType;
    struct Case {
        const char* table;
        std::vector<std::pair<std::string, TFieldType>> fields;
    } cases[] = {
        {"CUSTOMERS",
         {{"CUSTOMER_ID", ftLargeint},
          {"NAME", ftString},
          {"CITY", ftWideString},
          {"EMAIL", ftString},
          {"STATUS", ftString},
          {"BALANCE", ftFMTBcd},
          {"CREATED", ftDateTime},
          {"NOTES", ftOraClob}}},
        {"NUMBERS",
         {{"ID", ftInteger},
          {"N_ANY", ftFMTBcd},
          {"N_38", ftFMTBcd},
          {"N_12_2", ftFMTBcd},
          {"N_INT", ftInteger},
          {"N_NEG_SCALE", ftFMTBcd},
          {"F_DOUBLE", ftFloat},
          {"F_FLOAT", ftFloat}}},
        {"DATES",
         {{"ID", ftInteger},
          {"D", ftDateTime},
          {"TS", ftTimeStamp},
          {"TS3", ftTimeStamp},
          {"TSTZ", ftTimeStampOffset},
          {"YM", ftInterval},
          {"DS", ftInterval}}},
        {"BINARIES", {{"ID", ftInteger}, {"DATA", ftOraBlob}, {"GUID", ftVarBytes}}},
    };
    for (const auto& c : cases) {
        // Each table is opened with where 1=0, so only the describe runs. Field order and
        // upper-case names must match the table's column order.
        auto q = Open(std::string("select * from \"") + c.table + "\" where 1=0");
        ASSERT_EQ(q->FieldCount(), static_cast<int>(c.fields.size())) << c.table;
        for (int i = 0; i < q->FieldCount(); ++i) {
            EXPECT_EQ(q->Fields(i).FieldName(), c.fields[i].first) << c.table;
            EXPECT_EQ(FieldTypeName(q->Fields(i).DataType()), FieldTypeName(c.fields[i].second))
                << c.table << "." << c.fields[i].first;
        }
    }
    auto q = Open("select \"NAME\" from \"CUSTOMERS\" where 1=0");
    EXPECT_EQ(q->Fields(0).Size(), 100);
    auto n = Open("select \"N_12_2\", \"N_NEG_SCALE\" from \"NUMBERS\" where 1=0");
    EXPECT_EQ(n->Fields(0).Precision(), 12);
    EXPECT_EQ(n->Fields(0).Scale(), 2);
    // Unlike the OciField mapping, this back end keeps a negative scale of -2 and types the column
    // ftFMTBcd.
    EXPECT_EQ(n->Fields(1).Scale(), -2);
    // Unquoted expressions are named in upper case.
    EXPECT_EQ(Open("select 1 as one, count(*) from dual")->Fields(0).FieldName(), "ONE");
}

TEST_F(OracleStandin, OracleOnlyConstructsRun)
{
    auto now = Open("select sysdate from dual");
    EXPECT_EQ(now->Fields(0).DataType(), TFieldType::ftDateTime);
    // Only a lower bound on the year is checked, since sysdate changes.
    EXPECT_GE(now->Fields(0).AsSQLTimeStamp().Year, 2024);
    // The current schema comes back as TR_SAMPLE, the connected schema, in upper case.
    EXPECT_EQ(Open("select SYS_CONTEXT('USERENV','CURRENT_SCHEMA') CURRENT_SCHEMA from dual")->Fields(0).AsString(),
              "TR_SAMPLE");

    // More than ten events match, as the streaming test shows, so ROWNUM <= 10 must cut the result
    // to exactly ten even when combined with another condition.
    auto limited = Open("select \"EVENT_ID\" from \"EVENTS\" where \"EVENT_ID\" > 100 and ROWNUM <= 10");
    int rows = 0;
    for (; !limited->Eof(); limited->Next())
        ++rows;
    EXPECT_EQ(rows, 10);
}

TEST_F(OracleStandin, ValuesArriveWhole)
{
    auto nums = Open("select \"N_38\" from \"NUMBERS\" where \"ID\" = 2");
    // The length must be all 38 digits, plus one character when the value is negative, so that no
    // digit is lost to a floating-point conversion.
    EXPECT_EQ(nums->Fields(0).AsString().size(), 38u + (nums->Fields(0).AsString()[0] == '-' ? 1 : 0));

    auto bytes = Open("select \"DATA\" from \"BINARIES\" where \"ID\" = 1");
    // The expected BLOB holds every byte value from 0 to 255 once, in order, so any byte lost or
    // changed on the way shows as a difference.
    std::string all(256, '\0');
    for (int i = 0; i < 256; ++i)
        all[static_cast<std::size_t>(i)] = static_cast<char>(i);
    EXPECT_EQ(bytes->Fields(0).AsBytes(), all);

    auto doc = Open("select \"BODY\" from \"DOCUMENTS\" where \"DOC_ID\" = 1");
    // A body over 4,000,000 characters shows that a large CLOB arrives whole rather than cut at a
    // buffer size.
    EXPECT_GT(doc->Fields(0).AsString().size(), 4000000u);

    auto tz = Open("select \"TSTZ\" from \"DATES\" where \"TSTZ\" is not null order by \"ID\"");
    ASSERT_FALSE(tz->Eof());
    TSQLTimeStamp ts = tz->Fields(0).AsSQLTimeStamp();
    EXPECT_TRUE(ts.HasOffset);
    EXPECT_EQ(ts.OffsetMinutes, 0); // the session's zone, UTC

    auto nulls = Open("select \"EMAIL\" from \"CUSTOMERS\" order by \"CUSTOMER_ID\"");
    int nullCount = 0;
    for (; !nulls->Eof(); nulls->Next())
        nullCount += nulls->Fields(0).IsNull();
    // At least one customer's EMAIL must arrive as NULL.
    EXPECT_GE(nullCount, 1);
}

TEST_F(OracleStandin, StreamsWithParametersAndCount)
{
    TQuery q(*Conn);
    // FetchAll is off, so rows arrive as the loop advances. QueryRecCount still makes RecordCount
    // report 4000 right after Open, before any row is read.
    q.SpecificOptions.SetValue("FetchAll", "False");
    q.QueryRecCount = true;
    q.SetSQL("select \"EVENT_ID\", \"PAYLOAD\" from \"EVENTS\" where \"EVENT_ID\" > :low order by \"EVENT_ID\"");
    // The :low parameter is bound as an integer. The 4000 events above 1000 include some with a
    // NULL payload.
    q.ParamByName("low").SetInteger(1000);
    q.Open();
    EXPECT_EQ(q.RecordCount(), 4000);
    int rows = 0, nulls = 0;
    for (; !q.Eof(); q.Next()) {
        ++rows;
        nulls += q.Fields(1).IsNull();
    }
    EXPECT_EQ(rows, 4000);
    EXPECT_GT(nulls, 0);
}

// A missing table inside a transaction (a run's read-only snapshot) fails
// with the server's own message, not a later "transaction is aborted".
TEST_F(OracleStandin, AFailingStatementInATransactionGivesItsOwnError)
{
    Conn->ExecSQL("begin");
    for (const char* sql : {"select * from \"NO_SUCH_TABLE\"", "select count(*) from \"NO_SUCH_TABLE\""}) {
        SCOPED_TRACE(sql);
        try {
            Open(sql);
            ADD_FAILURE() << "no error";
        } catch (const EDatabaseError& e) {
            EXPECT_NE(std::string(e.what()).find("does not exist"), std::string::npos) << e.what();
        }
        // A rollback and a new begin follow each statement, so the second statement runs in a
        // fresh transaction and its error is its own.
        Conn->ExecSQL("rollback");
        Conn->ExecSQL("begin");
    }
    Conn->ExecSQL("rollback");
}

TEST_F(OracleStandin, MetadataComesFromTheOracleCatalogue)
{
    TMetaData meta(*Conn);
    TStringList r;
    r.SetValue("TABLE_SCHEMA", "TR_SAMPLE");
    r.SetValue("TABLE_TYPE", "VIEW");
    // Tables are filtered by schema and by type VIEW, and CUSTOMER_ORDERS must be the first row.
    auto views = meta.GetMetaData("Tables", r);
    ASSERT_FALSE(views->Eof());
    EXPECT_EQ(views->FieldByName("TABLE_NAME").AsString(), "CUSTOMER_ORDERS");

    TStringList lines;
    lines.SetValue("TABLE_NAME", "\"Order Lines\""); // empty schema: the current one
    auto cols = meta.GetMetaData("Columns", lines);
    std::vector<std::string> names;
    for (; !cols->Eof(); cols->Next())
        names.push_back(cols->FieldByName("COLUMN_NAME").AsString());
    ASSERT_GE(names.size(), 2u);
    // The quoted mixed-case name with a space is matched exactly, and the second column's name
    // keeps its case and its space.
    EXPECT_EQ(names[1], "Line No");

    TStringList other;
    other.SetValue("TABLE_SCHEMA", "TR_OTHER");
    other.SetValue("TABLE_NAME", "CUSTOMERS");
    auto idx = meta.GetMetaData("IndexColumns", other);
    std::vector<std::string> indexed;
    for (; !idx->Eof(); idx->Next())
        indexed.push_back(idx->FieldByName("INDEX_NAME").AsString() + "." + idx->FieldByName("COLUMN_NAME").AsString());
    // TR_OTHER has its own CUSTOMERS table. The schema filter must limit the result to its single
    // primary-key column and keep out TR_SAMPLE's indexes.
    EXPECT_EQ(indexed, std::vector<std::string>{"CUSTOMERS_PK.ID"});
}

// An unknown TABRELAY_ORACLE_BACKEND value makes the TConnection constructor throw an
// ETabrelayError that quotes the value.
TEST(OracleBackend, UnknownSettingIsNamed)
{
    TScopedEnv backend("TABRELAY_ORACLE_BACKEND", "magic");
    RegisterUniProviders();
    try {
        TConnection c("Oracle");
        FAIL();
    } catch (const ETabrelayError& e) {
        EXPECT_NE(std::string(e.what()).find("Unknown Oracle back end \"magic\""), std::string::npos);
    }
}
