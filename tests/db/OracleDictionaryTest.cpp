/*
 * Tests the Oracle dictionary that TDBObjectFactory builds for an Oracle connection, against the
 * TR_SAMPLE sample schema. It covers schema, table and view lists, per-table columns, keys,
 * indexes and defaults, and unique columns. It also covers the SQL text the dictionary generates
 * and facts about the connection. The fixture connects first, registers the providers and then
 * asks the factory for a dictionary, so every test shares one open connection. Expected lists use
 * TStringList "name=value" lines, compared as whole lists.
 */
#include "dac/UUniProviders.h"
#include "db/UDBDictionary.h"
#include "db/UDBObjectFactory.h"
#include "support/DbConnect.h"
#include "support/StringLists.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

// The stand-in's sample schema through the Oracle provider, logged on as
// the user whose schema is TR_SAMPLE.
class OracleDictionary : public ::testing::Test {
protected:
    // The connection is opened and the providers registered before the factory is asked, and the
    // first test checks the class it returned.
    void SetUp() override
    {
        TABRELAY_REQUIRE_ORA_STANDIN(ora);
        Conn = NewTestConnection(ora, "Oracle", ora.database);
        Conn->Connect();
        RegisterUniProviders();
        Dict = TDBObjectFactory::NewDictionary(*Conn);
    }

    // Declared first, so the variable is set before SetUp runs and is restored only after Dict and
    // Conn are destroyed.
    TScopedEnv Backend{"TABRELAY_ORACLE_BACKEND", "standin"};
    std::unique_ptr<TConnection> Conn;
    std::unique_ptr<TDBDictionary> Dict;
};

} // namespace

TEST_F(OracleDictionary, SchemasTablesAndViews)
{
    EXPECT_EQ(Dict->ClassName(), "TOracleDBDictionary");
    // The default schema is the connected user's schema.
    EXPECT_EQ(Dict->GetDefaultSchema(), "TR_SAMPLE");
    const TStringList schemas = Dict->GetSchemas();
    EXPECT_GE(schemas.IndexOf("TR_SAMPLE"), 0);
    EXPECT_GE(schemas.IndexOf("TR_OTHER"), 0);
    EXPECT_GE(schemas.IndexOf("PUBLIC"), 0);
    // Schemas must come back sorted.
    EXPECT_TRUE(std::is_sorted(schemas.Items().begin(), schemas.Items().end())) << schemas.CommaText();

    // Tables are listed with their stored case, so "Order Lines" keeps its blank and lower case;
    // the view does not appear here.
    const TStringList tables = List(
        {"BINARIES", "CUSTOMERS", "DATES", "DOCUMENTS", "EMPTY_ROWS", "EVENTS", "NUMBERS", "ORDERS", "Order Lines"});
    EXPECT_EQ(Dict->GetTables("TR_SAMPLE"), tables);
    EXPECT_EQ(Dict->GetTables(""), tables); // the current schema
    EXPECT_EQ(Dict->GetTables("TR_OTHER"), List({"CUSTOMERS"}));
    EXPECT_EQ(Dict->GetViews("TR_SAMPLE"), List({"CUSTOMER_ORDERS"}));
    EXPECT_TRUE(Dict->GetViews("TR_OTHER").Empty());
}

TEST_F(OracleDictionary, ColumnsKeysAndIndexesOfEachSchemaStayApart)
{
    // Types read "name=type(precision,scale)", with missing parts left blank, as in number(,).
    // NotNulls uses -1/0. IndexTypes lists each column as No, then each index as UNIQUE or
    // NON_UNIQUE.
    struct Case {
        std::string schema, table;
        TStringList columns, types, notNulls, keys, indexColumns, indexTypes;
    } cases[] = {
        {"TR_SAMPLE", "CUSTOMERS",
         List({"CUSTOMER_ID", "NAME", "CITY", "EMAIL", "STATUS", "BALANCE", "CREATED", "NOTES"}),
         List({"CUSTOMER_ID=number(10,0)", "NAME=varchar2(100)", "CITY=nvarchar2(40)", "EMAIL=varchar2(200)",
               "STATUS=char(1)", "BALANCE=number(,)", "CREATED=date", "NOTES=clob"}),
         List({"CUSTOMER_ID=-1", "NAME=-1", "CITY=0", "EMAIL=0", "STATUS=-1", "BALANCE=0", "CREATED=-1", "NOTES=0"}),
         List({"CUSTOMER_ID=-1"}),
         // The key's index is listed too; the function-based index names
         // its hidden column.
         List({"CUSTOMERS_CITY_NAME_IX=CITY,NAME", "CUSTOMERS_EMAIL_UK=EMAIL", "CUSTOMERS_NAME_UPPER_IX=SYS_NC00009$",
               "CUSTOMERS_PK=CUSTOMER_ID"}),
         List({"CUSTOMER_ID=No", "NAME=No", "CITY=No", "EMAIL=No", "STATUS=No", "BALANCE=No", "CREATED=No", "NOTES=No",
               "CUSTOMERS_CITY_NAME_IX=NON_UNIQUE", "CUSTOMERS_EMAIL_UK=UNIQUE", "CUSTOMERS_NAME_UPPER_IX=NON_UNIQUE",
               "CUSTOMERS_PK=UNIQUE"})},
        // The same table name in another schema, with a key of the same name.
        {"TR_OTHER", "CUSTOMERS", List({"ID", "LABEL"}), List({"ID=number(5,0)", "LABEL=varchar2(30)"}),
         List({"ID=-1", "LABEL=0"}), List({"ID=-1"}), List({"CUSTOMERS_PK=ID"}),
         List({"ID=No", "LABEL=No", "CUSTOMERS_PK=UNIQUE"})},
        // A blank schema is the current one, not every schema.
        {"",
         "CUSTOMERS",
         {},
         {},
         {},
         List({"CUSTOMER_ID=-1"}),
         List({"CUSTOMERS_CITY_NAME_IX=CITY,NAME", "CUSTOMERS_EMAIL_UK=EMAIL", "CUSTOMERS_NAME_UPPER_IX=SYS_NC00009$",
               "CUSTOMERS_PK=CUSTOMER_ID"}),
         {}},
        // Mixed case and a blank, given quoted: unquoted, never upper-cased.
        {"\"TR_SAMPLE\"",
         " \"Order Lines\" ",
         List({"ORDER_ID", "Line No", "PRODUCT", "QUANTITY", "UNIT_PRICE", "COMMENT"}),
         List({"ORDER_ID=number(12,0)", "Line No=number(5,0)", "PRODUCT=varchar2(50)", "QUANTITY=number(9,3)",
               "UNIT_PRICE=number(12,4)", "COMMENT=varchar2(200)"}),
         List({"ORDER_ID=-1", "Line No=-1", "PRODUCT=-1", "QUANTITY=0", "UNIT_PRICE=0", "COMMENT=0"}),
         List({"ORDER_ID=-1", "Line No=-1"}),
         List({"ORDER_LINES_PK=ORDER_ID,Line No"}),
         {}},
        {"TR_SAMPLE",
         "NUMBERS",
         List({"ID", "N_ANY", "N_38", "N_12_2", "N_INT", "N_NEG_SCALE", "F_DOUBLE", "F_FLOAT"}),
         List({"ID=number(5,0)", "N_ANY=number(,)", "N_38=number(38,0)", "N_12_2=number(12,2)", "N_INT=number(,0)",
               "N_NEG_SCALE=number(5,-2)", "F_DOUBLE=binary_double", "F_FLOAT=binary_float"}),
         {},
         List({"ID=-1"}),
         List({"NUMBERS_PK=ID"}),
         {}},
        {"TR_SAMPLE",
         "DATES",
         List({"ID", "D", "TS", "TS3", "TSTZ", "YM", "DS"}),
         List({"ID=number(5,0)", "D=date", "TS=timestamp(6)", "TS3=timestamp(3)", "TSTZ=timestamp(6) with time zone",
               "YM=interval year(2) to month", "DS=interval day(2) to second(3)"}),
         {},
         {},
         {},
         {}},
        {"TR_SAMPLE", "BINARIES", {}, List({"ID=number(5,0)", "DATA=blob", "GUID=raw"}), {}, {}, {}, {}},
        {"TR_SAMPLE",
         "DOCUMENTS",
         {},
         List({"DOC_ID=number(10,0)", "TITLE=nvarchar2(200)", "BODY=clob", "LEGACY=long"}),
         {},
         {},
         {},
         {}},
    };
    for (const auto& c : cases) {
        // Labels any failure with the case's schema and table.
        SCOPED_TRACE(c.schema + "." + c.table);
        const auto info = Dict->GetTableInfo(c.schema, c.table);
        // Names come back exactly as passed, including quotes and blanks.
        EXPECT_EQ(info->SchemaName, c.schema);
        EXPECT_EQ(info->TableName, c.table);
        // An empty expectation leaves that list unchecked.
        const std::pair<const TStringList*, const TStringList*> lists[] = {
            {&c.columns, &info->ColumnNames},       {&c.types, &info->ColumnTypes},
            {&c.notNulls, &info->NotNulls},         {&c.keys, &info->PrimaryKeys},
            {&c.indexColumns, &info->IndexColumns}, {&c.indexTypes, &info->IndexTypes}};
        // Pairs each expected list with the matching info field so one loop checks all six lists.
        for (const auto& [expected, actual] : lists)
            if (!expected->Empty()) {
                EXPECT_EQ(*actual, *expected);
            }
    }
}

TEST_F(OracleDictionary, DefaultsAndStoredTypes)
{
    const auto customers = Dict->GetTableInfo("TR_SAMPLE", "CUSTOMERS");
    // Defaults are returned as their stored SQL text, including quotes; a column with no default
    // gives "".
    EXPECT_EQ(customers->DefaultValues.Values("STATUS"), "'A'");
    EXPECT_EQ(customers->DefaultValues.Values("CREATED"), "sysdate");
    EXPECT_EQ(customers->DefaultValues.Values("NAME"), "");
    EXPECT_EQ(Dict->GetTableInfo("TR_SAMPLE", "ORDERS")->DefaultValues.Values("STATUS"), "'NEW'");

    // Stored types are bare type names without sizes.
    EXPECT_EQ(Dict->GetDBFieldTypes("TR_SAMPLE", "Order Lines"),
              List({"ORDER_ID=NUMBER", "Line No=NUMBER", "PRODUCT=VARCHAR2", "QUANTITY=NUMBER", "UNIT_PRICE=NUMBER",
                    "COMMENT=VARCHAR2"}));
    EXPECT_EQ(Dict->GetDBFieldTypes("", "CUSTOMERS").Count(), 8); // not TR_OTHER's two on top
    EXPECT_EQ(Dict->GetDBFieldTypes("TR_OTHER", "CUSTOMERS"), List({"ID=NUMBER", "LABEL=VARCHAR2"}));
}

TEST_F(OracleDictionary, UniqueColumnsAndFieldNames)
{
    // A composite unique index (the key of Order Lines) contributes nothing.
    EXPECT_EQ(Dict->GetUniqueColumns("TR_SAMPLE", "CUSTOMERS"), List({"EMAIL", "CUSTOMER_ID"}));
    EXPECT_TRUE(Dict->GetUniqueColumns("TR_SAMPLE", "Order Lines").Empty());
    EXPECT_EQ(Dict->GetUniqueColumns("TR_OTHER", "CUSTOMERS"), List({"ID"}));

    EXPECT_EQ(Dict->GetFieldNames("TR_SAMPLE", "Order Lines"),
              List({"ORDER_ID", "Line No", "PRODUCT", "QUANTITY", "UNIT_PRICE", "COMMENT"}));
    EXPECT_EQ(Dict->GetFieldNames("TR_OTHER", "CUSTOMERS"), List({"ID", "LABEL"}));
    // An unknown table gives an empty list, not an error.
    EXPECT_TRUE(Dict->GetFieldNames("TR_SAMPLE", "NO_SUCH_TABLE").Empty());
}

TEST_F(OracleDictionary, NamesAreBoundNotPasted)
{
    // A quote in a name finds nothing instead of failing or widening the statement.
    for (const std::string name : {"X' or '1'='1", "CUSTOMERS' --", "O'Brien"}) {
        SCOPED_TRACE(name);
        // Each hostile name is passed as the table, and the same names are also tried as the
        // schema below.
        const auto info = Dict->GetTableInfo("TR_SAMPLE", name);
        EXPECT_TRUE(info->ColumnNames.Empty());
        EXPECT_TRUE(info->IndexColumns.Empty());
        EXPECT_TRUE(info->PrimaryKeys.Empty());
        EXPECT_TRUE(Dict->GetDBFieldTypes(name, "CUSTOMERS").Empty());
    }
}

TEST_F(OracleDictionary, StatementsAndConnectionFacts)
{
    // Schema and table are both double-quoted, which keeps the blank and the case.
    EXPECT_EQ(Dict->GetSelectAllSql("TR_SAMPLE", "Order Lines"), "select * from \"TR_SAMPLE\".\"Order Lines\"");
    // A blank schema is left out of the statement.
    EXPECT_EQ(Dict->GetCountSql(" ", "CUSTOMERS"), "select count(1) from \"CUSTOMERS\"");
    // A single quote needs no doubling inside a double-quoted identifier.
    EXPECT_EQ(Dict->GetDropTableSql("TR_SAMPLE", "it's"), "drop table \"TR_SAMPLE\".\"it's\"");
    // Names come from the catalogue as stored: one that looks quoted names itself, not the table inside.
    EXPECT_EQ(Dict->GetDropTableSql("TR_SAMPLE", "\"B\""), "drop table \"TR_SAMPLE\".\"\"\"B\"\"\"");
    EXPECT_TRUE(Dict->IsServerDB());
    EXPECT_EQ(Dict->GetProviderName(), "Oracle");
    // The connection name is built as user@server:port:database.
    EXPECT_EQ(Dict->GetConnectionName(),
              Conn->Username + "@" + Conn->Server + ":" + std::to_string(Conn->Port) + ":" + Conn->Database);
    // A query containing unpivot is reported as not countable, while a plain select is.
    EXPECT_FALSE(Dict->CanQueryRecordCount("select * from t unpivot (v for k in (a, b))"));
    EXPECT_TRUE(Dict->CanQueryRecordCount("select * from t"));
}
