// Source options against the Oracle stand-in: columns, samples, the
// prepared reader and the source sets' loading.
#include "dac/UConnection.h"
#include "dac/UUniProviders.h"
#include "db/UDBObjectFactory.h"
#include "engine/UDataReader.h"
#include "model/U1ItemSourceSetOptions.h"
#include "model/UNItemSourceSetOptions.h"
#include "model/UQuerySourceOptions.h"
#include "model/USchemaChoiceOptions.h"
#include "model/USessionFileReader.h"
#include "model/USessionFileWriter.h"
#include "model/UTableSourceOptions.h"
#include "support/DbConnect.h"
#include "support/TempDir.h"
#include "support/TestEnv.h"
#include "util/UStrUtils.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class SourceOptionsDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        TABRELAY_REQUIRE_ORA_STANDIN(ora);
        RegisterUniProviders();
        Factory = std::make_unique<TDBObjectFactory>("Oracle");
        ConnectTo(Factory->GetConnection(), ora);
    }

    // New table options on the shared factory for TR_SAMPLE.<name>. An empty name is used where a
    // loaded file supplies the table.
    std::unique_ptr<TTableSourceOptions> Table(const std::string& name)
    {
        auto t = std::make_unique<TTableSourceOptions>(*Factory);
        t->SetSchemaName("TR_SAMPLE");
        t->SetTableName(name);
        return t;
    }

    // Every row the options' data reader gives, values joined by "|".
    static std::vector<std::string> ReadAll(TSourceOptions& options)
    {
        TDataReader& r = options.DataReader();
        r.Open();
        std::vector<std::string> rows;
        for (; r.HasNext(); r.Next()) {
            std::string row;
            for (int i = 0; i < r.ColumnCount(); ++i)
                row += (i ? "|" : "") + r.Value(i);
            rows.push_back(row);
        }
        r.Close();
        return rows;
    }

    TScopedEnv Backend{"TABRELAY_ORACLE_BACKEND", "standin"};
    // Holds the session files the tests write.
    TTempDir Dir;
    std::unique_ptr<TDBObjectFactory> Factory;
};

// The test expects the connection's schema by default, and expects CUSTOMER_ORDERS to appear only
// after ShowViews is set and Refresh runs again.
TEST_F(SourceOptionsDb, SchemaDefaultsToTheConnectionsAndListsItsTables)
{
    TSourceSchemaOptions schema(*Factory);
    EXPECT_EQ(schema.SourceSchema, "TR_SAMPLE");
    EXPECT_GE(schema.Tables().IndexOf("CUSTOMERS"), 0);
    EXPECT_LT(schema.Tables().IndexOf("CUSTOMER_ORDERS"), 0);
    schema.ShowViews = true;
    schema.Refresh();
    EXPECT_GE(schema.Tables().IndexOf("CUSTOMER_ORDERS"), 0);
}

TEST_F(SourceOptionsDb, RefreshReadsColumnsAndAtMostTenSampleRows)
{
    // Expected sample counts per table: EVENTS is expected to stop at the ten-row cap, EMPTY_ROWS
    // gives none, and "Order Lines" needs its name quoted.
    const struct {
        const char* table;
        std::size_t rows;
    } cases[] = {{"CUSTOMERS", 5}, {"EVENTS", 10}, {"EMPTY_ROWS", 0}, {"Order Lines", 8}};
    for (const auto& c : cases) {
        auto t = Table(c.table);
        t->Refresh();
        EXPECT_GT(t->OriginColumnCount(), 0) << c.table;
        EXPECT_EQ(t->SampleRows().size(), c.rows) << c.table;
        // Each sample row must hold one value per origin column, even when only a few rows are
        // read.
        for (const auto& row : t->SampleRows())
            EXPECT_EQ(static_cast<int>(row.size()), t->OriginColumnCount()) << c.table;
    }
}

// Columns are 1-based in the file and 0-based in the options: "1|3" becomes selected indexes
// {"0","2"}.
TEST_F(SourceOptionsDb, ColumnsOneAndThreeReadTheFirstAndThirdColumn)
{
    const std::string file = Dir.File("t.uld");
    {
        TSessionFileWriter w(file, "Load");
        w.WriteString("Columns", "1|3");
        w.WriteString("SourceSchema", "TR_SAMPLE");
        w.WriteString("SourceTable", "Order Lines");
        w.Commit();
    }
    // The empty table name is replaced by SourceTable from the file when the set loads it.
    T1ItemSourceSetOptions set("Table", Table(""));
    set.LoadFromFile(TSessionFileReader(file, "Load"));
    TSourceOptions& t = set.SourceOptions();
    ASSERT_GE(t.OriginColumnCount(), 3);
    EXPECT_EQ(t.SelectedIndexes(), TStringList({"0", "2"}));

    // After PrepareConvert, the table structure and the reader carry only the two chosen columns,
    // in selection order.
    t.PrepareConvert();
    const TStringList expectedNames({t.OriginColumnNames()[0], t.OriginColumnNames()[2]});
    EXPECT_EQ(t.TableStruct().FieldNames, expectedNames);
    TDataReader& r = t.DataReader();
    r.Open();
    ASSERT_EQ(r.ColumnCount(), 2);
    EXPECT_EQ(r.ColumnName(0), expectedNames[0]);
    EXPECT_EQ(r.ColumnName(1), expectedNames[1]);
    r.Close();
    // Date detection sees the sample as the reader delivers it.
    for (std::size_t i = 0; i < t.SampleRows().size(); ++i)
        EXPECT_EQ(t.SelectedSampleRows()[i], (std::vector<std::string>{t.SampleRows()[i][0], t.SampleRows()[i][2]}));

    const std::string again = Dir.File("again.uld");
    set.SaveToFile(again, "Load");
    // Saving writes the selection back in its 1-based form with a CRLF line end, so "0","2"
    // appears again as Columns=1|3.
    EXPECT_NE(ReadWholeFile(again).find("Columns=1|3\r\n"), std::string::npos) << ReadWholeFile(again);
    T1ItemSourceSetOptions back("Table", Table(""));
    back.LoadFromFile(TSessionFileReader(again, "Load"));
    // IsSame must hold between the options loaded from the re-saved file and the ones that saved
    // it.
    EXPECT_TRUE(back.IsSame(set));
}

// The test expects a selected index of 40, beyond ORDERS' columns, to make PrepareConvert select
// every column in origin order; the reader must still give all 5 rows.
TEST_F(SourceOptionsDb, StaleIndexesSelectEveryColumn)
{
    auto t = Table("ORDERS");
    t->AddSelectedColumn(40, "GONE");
    t->PrepareConvert();
    EXPECT_EQ(t->SelectedIndexes().Count(), t->OriginColumnCount());
    EXPECT_EQ(t->TableStruct().FieldNames, t->OriginColumnNames());
    EXPECT_EQ(ReadAll(*t).size(), 5u);
}

TEST_F(SourceOptionsDb, QuerySourceReadsItsStatementAndUnknownNamesAsEmpty)
{
    TQuerySourceOptions q(*Factory);
    // The statement spans two lines (CRLF) and ends with ";". The test expects column names taken
    // from the query and 5 rows read.
    q.SetSql("select \"CUSTOMER_ID\", \"AMOUNT\"\r\nfrom \"TR_SAMPLE\".\"ORDERS\" order by 1;");
    q.PrepareConvert();
    EXPECT_EQ(q.OriginColumnNames(), TStringList({"CUSTOMER_ID", "AMOUNT"}));
    EXPECT_EQ(ReadAll(q).size(), 5u);

    // After ClearSelection, AMOUNT is chosen first and then a name the query lacks. Each row is
    // expected to end in "|", so a value v reads as "v|" with an empty second column.
    q.ClearSelection();
    q.AddSelectedColumn(1, "AMOUNT");
    q.AddSelectedColumn(0, "NO_SUCH");
    const auto rows = ReadAll(q);
    ASSERT_EQ(rows.size(), 5u);
    for (const auto& row : rows)
        EXPECT_EQ(row.back(), '|') << row;
}

// Statement() drops surrounding spaces and one trailing ";": " select 1 from dual;; " gives
// "select 1 from dual;". GetSourceName keeps 84 characters whole but shortens 85 to the first 80
// plus " ...".
TEST_F(SourceOptionsDb, QueryStatementAndSourceName)
{
    TQuerySourceOptions q(*Factory);
    const struct {
        std::string sql, statement;
    } statements[] = {
        {"select 1 from dual;", "select 1 from dual"},
        {" select 1 from dual;; ", "select 1 from dual;"},
        {"select 1 from dual", "select 1 from dual"},
    };
    for (const auto& c : statements) {
        q.SetSql(c.sql);
        EXPECT_EQ(q.Statement(), c.statement);
    }
    const std::string ascii84(84, 'x');
    q.SetSql(ascii84);
    EXPECT_EQ(q.GetSourceName(), ascii84);
    q.SetSql(ascii84 + "y");
    EXPECT_EQ(q.GetSourceName(), std::string(80, 'x') + " ...");
    // Characters, not bytes.
    std::string umlauts;
    // 84 "ü" make 168 bytes in UTF-8 but only 84 characters, so the name must stay whole.
    for (int i = 0; i < 84; ++i)
        umlauts += "ü";
    q.SetSql(umlauts);
    EXPECT_EQ(q.GetSourceName(), umlauts);
}

TEST_F(SourceOptionsDb, ManyItemSetsLoadOptionsByTheirSetType)
{
    // A many-to-many file written without per-table options keeps the
    // options' selection; a many-to-one file always loads it.
    const std::string file = Dir.File("set.ula");
    {
        TSessionFileWriter w(file, "Load");
        w.WriteString("SourceSchema", "TR_SAMPLE");
        w.WriteString("SelectedItems", "ORDERS,CUSTOMERS");
        w.WriteString("Columns", "2");
        w.WriteString("SelectedColumnNames", "CUSTOMER_ID");
        w.Commit();
    }
    // The same file is loaded as both set types. SelectedItems order makes ORDERS item 0, and only
    // the N-to-1 set is expected to apply the one selected column name.
    for (const char* setType : {"SetTypeNToN", "SetTypeNTo1"}) {
        TNItemSourceSetOptions set("Table", setType, Table(""), std::make_unique<TSchemaChoiceOptions>(*Factory));
        set.LoadFromFile(TSessionFileReader(file, "Load"));
        auto& t = dynamic_cast<TTableSourceOptions&>(set.SourceOptions());
        EXPECT_EQ(t.TableName(), "ORDERS");
        EXPECT_EQ(set.ItemCount(), 2);
        EXPECT_EQ(set.GetSourceName(), "TR_SAMPLE");
        EXPECT_EQ(t.SelectedColumnCount(), std::string(setType) == "SetTypeNTo1" ? 1 : 0) << setType;

        // Selecting item 1 retargets the same options object t to CUSTOMERS. The selection rule
        // per set type holds again, and the sample is read for the new table.
        set.SelectItem(1);
        EXPECT_EQ(t.TableName(), "CUSTOMERS");
        EXPECT_EQ(t.SelectedColumnCount(), std::string(setType) == "SetTypeNTo1" ? 1 : 0) << setType;
        EXPECT_EQ(t.SampleRows().size(), 5u);
    }
}

// Refresh, SelectAll and ConfigDataReader run before BuildSelectSql. EndsText takes the expected
// ending first, and the test expects schema and table each in double quotes.
TEST_F(SourceOptionsDb, TableSourceNamesAreQuotedInTheStatement)
{
    auto t = Table("Order Lines");
    t->Refresh();
    t->SelectAll();
    t->ConfigDataReader();
    EXPECT_TRUE(EndsText(" from \"TR_SAMPLE\".\"Order Lines\"", t->BuildSelectSql())) << t->BuildSelectSql();
    EXPECT_EQ(ReadAll(*t).size(), 8u);
    // Source name form: "DB: <connection database>, Table: <schema>.<table>", with the table name
    // unquoted.
    EXPECT_EQ(t->GetSourceName(), "DB: " + Factory->GetConnection().Database + ", Table: TR_SAMPLE.Order Lines");
}

} // namespace
