/*
 * Checks the PostgreSQL data dictionary against a live server. SetUp gets the server description
 * through TABRELAY_REQUIRE_PG and makes a scratch schema holding a table, an index-heavy layout
 * and a view. The table and schema names contain quotes, blanks and mixed case. The tests then
 * read the schema, table, view and database lists, per-column metadata, keys and indexes, and
 * generated SQL through the dictionary the object factory picks for the connection. They also
 * check that names shaped like SQL injections are passed as bound values rather than pasted into
 * the query text.
 */
#include "dac/UConnection.h"
#include "dac/UUniProviders.h"
#include "db/UDBDictionary.h"
#include "db/UDBObjectFactory.h"
#include "db/postgres/UPostgresDBDictionary.h"
#include "support/DbConnect.h"
#include "support/ScratchSchema.h"
#include "support/StringLists.h"

#include <gtest/gtest.h>

namespace {

// The table name as the dictionary reports it: raw, with the apostrophe and the double quotes
// unescaped.
const std::string Table = "Order's \"Lines\"";

// A schema and a table whose names hold quotes, blanks and mixed case; a
// dropped column leaves a gap in the column numbers.
class PostgresDictionary : public ::testing::Test {
protected:
    void SetUp() override
    {
        TABRELAY_REQUIRE_PG(pg);
        Database = pg.database;
        Scratch.Create(pg);
        Conn = ConnectPostgres(pg);
        // Quoted names keep their case ("Line No", "Alpha") and unquoted ones are folded to lower
        // case. The primary key (zeta, "Line No") runs opposite to the column order.
        Conn->ExecSQL("create table " + Qualified +
                      " (\"Line No\" integer not null, zeta varchar(30) default 'z''s', \"Alpha\" numeric(12,2), "
                      "code char(3) not null, dropped int, body text, stamp timestamp default now(), "
                      "primary key (zeta, \"Line No\"))");
        // Dropping one column and adding another gives "later" an attribute number past its
        // position, so the column lists must skip the gap.
        Conn->ExecSQL("alter table " + Qualified + " drop column dropped");
        Conn->ExecSQL("alter table " + Qualified + " add column later bigint");
        // The unique index on "Alpha" alone is the only source of a unique column; ix_two lists
        // "Alpha" before zeta although zeta comes first in the table.
        Conn->ExecSQL("create unique index \"Alpha_UX\" on " + Qualified + " (\"Alpha\")");
        // Key order differs from column order.
        Conn->ExecSQL("create index ix_two on " + Qualified + " (\"Alpha\", zeta)");
        Conn->ExecSQL("create view " + Scratch.Quoted() + ".v as select * from " + Qualified);
        // The providers are registered before NewDictionary, which chooses the dictionary class
        // for this connection.
        RegisterUniProviders();
        Dict = TDBObjectFactory::NewDictionary(*Conn);
    }

    TScratchSchema Scratch{TScratchSchema::TLetters::Lower, " Dict 'Schema'"};
    const std::string Schema = Scratch.Name();
    // Each embedded double quote is doubled inside the quoted identifier, so Order's "Lines"
    // becomes "Order's ""Lines""".
    const std::string Qualified = Scratch.Quoted() + ".\"Order's \"\"Lines\"\"\"";
    std::string Database;
    std::unique_ptr<TConnection> Conn;
    std::unique_ptr<TDBDictionary> Dict;
};

} // namespace

TEST_F(PostgresDictionary, SchemasTablesViewsAndDatabases)
{
    EXPECT_EQ(Dict->ClassName(), "TPostgresDBDictionary");
    EXPECT_EQ(Dict->GetDefaultSchema(), "public");
    EXPECT_GE(Dict->GetSchemas().IndexOf(Schema), 0);
    EXPECT_EQ(Dict->GetTables(Schema), List({Table}));
    EXPECT_EQ(Dict->GetViews(Schema), List({"v"}));
    EXPECT_EQ(Dict->PrepareMetaDataName("abc"), "abc");
    // A plain lower-case name passes unchanged; only a name that needs it is quoted, with inner
    // double quotes doubled.
    EXPECT_EQ(Dict->PrepareMetaDataName(Table), "\"Order's \"\"Lines\"\"\"");
}

TEST_F(PostgresDictionary, TableInfoInColumnOrderWithKeyApart)
{
    const auto info = Dict->GetTableInfo(Schema, Table);
    EXPECT_EQ(info->ColumnNames, List({"Line No", "zeta", "Alpha", "code", "body", "stamp", "later"}));
    const TStringList types =
        List({"Line No=integer", "zeta=character varying(30)", "Alpha=numeric(12,2)", "code=character(3)", "body=text",
              "stamp=timestamp without time zone", "later=bigint"});
    EXPECT_EQ(info->ColumnTypes, types);
    // -1 marks a NOT NULL column and 0 a nullable one; zeta has no explicit NOT NULL but is part
    // of the primary key.
    EXPECT_EQ(info->NotNulls, List({"Line No=-1", "zeta=-1", "Alpha=0", "code=-1", "body=0", "stamp=0", "later=0"}));
    // Defaults come back in the server's stored form, including the cast that PostgreSQL adds.
    EXPECT_EQ(info->DefaultValues.Values("zeta"), "'z''s'::character varying");
    EXPECT_EQ(info->DefaultValues.Values("stamp"), "now()");
    // The key in key order, and only among the keys.
    EXPECT_EQ(info->PrimaryKeys, List({"zeta=-1", "Line No=-1"}));
    EXPECT_EQ(info->IndexColumns, List({"Alpha_UX=Alpha", "ix_two=Alpha,zeta"}));
    // Every column is listed with No, followed by each index with UNIQUE or NON_UNIQUE.
    EXPECT_EQ(info->IndexTypes, List({"Line No=No", "zeta=No", "Alpha=No", "code=No", "body=No", "stamp=No", "later=No",
                                      "Alpha_UX=UNIQUE", "ix_two=NON_UNIQUE"}));

    EXPECT_EQ(Dict->GetDBFieldTypes(Schema, Table), types);
    // The composite key contributes nothing.
    EXPECT_EQ(Dict->GetUniqueColumns(Schema, Table), List({"Alpha"}));
    EXPECT_EQ(Dict->GetFieldNames(Schema, Table), info->ColumnNames);
}

TEST_F(PostgresDictionary, NamesAreBoundNotPasted)
{
    // If these names were pasted into the SQL, the first would match rows of every table; empty
    // results show the names are compared as values.
    for (const std::string& table : {std::string("x' or '1'='1"), Table + "' --"}) {
        SCOPED_TRACE(table);
        EXPECT_TRUE(Dict->GetTableInfo(Schema, table)->ColumnNames.Empty());
        EXPECT_TRUE(Dict->GetDBFieldTypes(Schema, table).Empty());
    }
    // A blank schema is the current one ("public"), which lacks the table.
    EXPECT_TRUE(Dict->GetTableInfo("", Table)->ColumnNames.Empty());
    EXPECT_TRUE(Dict->GetFieldNames(Schema, "missing").Empty());
}

TEST_F(PostgresDictionary, DatabasesAndStatements)
{
    // GetDatabases is only reachable through the concrete PostgreSQL class.
    auto* pg = dynamic_cast<TPostgresDBDictionary*>(Dict.get());
    ASSERT_NE(pg, nullptr);
    EXPECT_GE(pg->GetDatabases().IndexOf(Database), 0);
    EXPECT_EQ(Dict->GetSelectAllSql(Schema, Table), "select * from " + Qualified);
    EXPECT_EQ(Dict->GetProviderName(), "PostgreSQL");
    EXPECT_EQ(Dict->GetDatabaseName(), Database);
}
