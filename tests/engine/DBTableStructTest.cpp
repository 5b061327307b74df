/*
 * Checks against a PostgreSQL scratch schema that TDBTableStruct reads a table's column names,
 * field types and database type texts, including names with a space or a hyphen. It then checks
 * that the statements TSqlCreator builds from that structure append, update and upsert rows and
 * truncate the table. Rows turns a query result into text, and Write binds each value by the
 * creator's column type.
 */
#include "dac/UConnection.h"
#include "dac/UQuery.h"
#include "dac/UUniProviders.h"
#include "db/UDBDictionary.h"
#include "db/UDBObjectFactory.h"
#include "db/postgres/UPostgresDBLogonOption.h"
#include "engine/UDBTableStruct.h"
#include "engine/USqlCreator.h"
#include "support/ScratchSchema.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Fields are joined with "|" and each row ends with ";", so an empty count query gives "0;".
std::string Rows(TConnection& c, const std::string& sql)
{
    TQuery q(c);
    q.SetSQL(sql);
    q.Open();
    std::string r;
    for (; !q.Eof(); q.Next()) {
        for (int i = 0; i < q.FieldCount(); ++i)
            r += (i ? "|" : "") + q.Fields(i).AsString();
        r += ";";
    }
    return r;
}

// Runs the creator's statement once per row, each value bound by the
// column's type as the writer does ("null" as NULL).
void Write(TSqlCreator& creator, TConnection& c, const std::vector<std::vector<std::string>>& rows)
{
    TQuery q(c);
    q.SetSQL(creator.GetSql());
    for (const auto& row : rows) {
        for (int i = 0; i < creator.ColumnCount(); ++i) {
            TParam& p = q.ParamByName(creator.ParamName(i));
            // Each row must hold at least as many values as the creator has columns.
            const std::string& v = row[static_cast<std::size_t>(i)];
            const TFieldType t = creator.FieldType(i);
            // "null" is caught before any parsing, so NULL dates, numbers and booleans never reach
            // the parsers.
            if (v == "null")
                p.SetNull(t);
            else if (creator.IsDateField(creator.GetTableStruct()->FieldNames[i]))
                p.SetString(creator.ParseDateValue(i, v));
            else if (IsNumberType(t))
                p.SetDecimal(creator.ParseNumber(i, v, "DB"));
            else if (t == TFieldType::ftBoolean)
                p.SetBoolean(v == "true");
            else
                p.SetString(v);
        }
        q.Execute();
    }
}

} // namespace

TEST(DBTableStruct, FillsFromTheTableAndItsStatementsRunInEveryMode)
{
    TABRELAY_REQUIRE_PG(pg);
    TScratchSchema scratch;
    scratch.Create(pg);
    const std::string table = scratch.Quoted() + ".tr_struct";
    RegisterUniProviders();
    TDBObjectFactory factory("Postgres");
    TPostgresDBLogonOption o;
    o.Username = pg.user;
    o.Password = pg.password;
    o.Server = pg.host;
    o.Port = pg.port;
    o.Database = pg.database;
    // The logon options go onto the factory's connection before it is used below.
    o.ApplyToConnection(factory.GetConnection());
    TConnection& c = factory.GetConnection();
    c.Connect();
    c.ExecSQL("create table " + table +
              " (id integer primary key, "
              "\"Order Date\" timestamp, \"Order-Date\" date, name varchar(20), amount double precision, ok boolean)");

    TDBTableStruct s;
    s.SetFactory(&factory);
    // The date parser follows the factory's database type, so the factory is set before
    // FillStruct.
    EXPECT_EQ(s.GetParser().ClassName(), "TPostgresDateFormatParser");
    s.SchemaName = scratch.Name();
    s.TableName = "tr_struct";
    s.FillStruct();
    const std::vector<std::string> names = {"id", "Order Date", "Order-Date", "name", "amount", "ok"};
    EXPECT_EQ(s.FieldNames.Items(), names);
    EXPECT_EQ(s.FetchedFieldNames.Items(), names);
    EXPECT_TRUE(IsIntegerType(s.GetFieldType("id")));
    EXPECT_TRUE(s.IsDateField("Order Date"));
    EXPECT_TRUE(s.IsDateField("Order-Date"));
    EXPECT_TRUE(IsNumberType(s.GetFieldType("amount")));
    EXPECT_EQ(s.GetFieldType("ok"), TFieldType::ftBoolean);
    EXPECT_EQ(s.FieldDBTypes.Values("name"), "character varying(20)");

    // With this format, "31/01/2014 10:00:00" is stored as 2014-01-31 10:00:00.
    s.DateFormats.SetValue("Order Date", "dd/mm/yyyy hh24:mi:ss");
    s.DateFormats.SetValue("Order-Date", "auto detect");
    TSqlCreator creator;
    creator.SetTableStruct(&s);
    // The creator reads the mode and key when Write asks for its statement, so one creator serves
    // all three modes.
    s.ImportMode = "Append";
    Write(creator, c,
          {{"1", "31/01/2014 10:00:00", "2014-01-31", "a", "1,5", "true"},
           {"2", "null", "null", "null", "null", "null"}});
    s.ImportMode = "Update";
    s.UpdateKey = "id";
    Write(creator, c, {{"1", "01/02/2014 11:30:00", "2014-02-01", "b", "2", "false"}});
    s.ImportMode = "Upsert";
    Write(creator, c,
          {{"2", "02/02/2014 00:00:01", "2014-02-02", "c", "3.25", "true"},
           {"3", "03/02/2014 12:00:00", "2014-02-03", "d", "4", "false"}});
    // Row 1 holds the updated values, row 2 replaces its NULLs by upsert, and row 3 was inserted
    // by upsert.
    EXPECT_EQ(Rows(c, "select id, \"Order Date\"::text, \"Order-Date\"::text, name, amount::text, ok::text "
                      "from " +
                          table + " order by id"),
              "1|2014-02-01 11:30:00|2014-02-01|b|2|false;"
              "2|2014-02-02 00:00:01|2014-02-02|c|3.25|true;"
              "3|2014-02-03 12:00:00|2014-02-03|d|4|false;");

    c.ExecSQL(creator.GetTruncateSql());
    EXPECT_EQ(Rows(c, "select count(*) from " + table), "0;");
}
