/*
 * Tests TScript, which runs a text of several SQL statements on one connection. The PostgreSQL
 * fixture creates tr_script in a scratch schema, and Values reads its contents as a sorted comma
 * list. The tests cover stopping at a failing statement, an OnError handler that lets the run
 * continue, rows kept from a row-returning statement, "&" macros found and replaced per provider,
 * and Stop called from another thread.
 */
#include "dac/UConnection.h"
#include "dac/UDatabaseError.h"
#include "dac/UQuery.h"
#include "dac/UScript.h"
#include "support/DbConnect.h"
#include "support/ScratchSchema.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

class PgScript : public ::testing::Test {
protected:
    void SetUp() override
    {
        TABRELAY_REQUIRE_PG(pg);
        Scratch.Create(pg);
        Conn = ConnectPostgres(pg);
        // The scripts name their table without a schema.
        Conn->ExecSQL("set search_path to " + Scratch.Quoted());
        Conn->ExecSQL("create table tr_script (n int)");
    }
    std::string Values()
    {
        TQuery q(*Conn);
        // coalesce turns the NULL that string_agg gives for an empty table into an empty string.
        q.SetSQL("select coalesce(string_agg(n::text, ',' order by n), '') from tr_script");
        q.Open();
        return q.Fields(0).AsString();
    }
    TScratchSchema Scratch;
    std::unique_ptr<TConnection> Conn;
};

} // namespace

TEST_F(PgScript, AFailingStatementStopsTheRunWithItsError)
{
    TScript script(*Conn);
    script.SQL = "insert into tr_script values (1);\ninsert into tr_script values ('x');\n"
                 "insert into tr_script values (3);";
    try {
        script.Execute();
        FAIL() << "no error";
    } catch (const EDatabaseError& e) {
        EXPECT_NE(std::string(e.what()).find("invalid input syntax for type integer"), std::string::npos);
    }
    // The run stops at the second statement: only 1 is stored, and the third insert never runs.
    EXPECT_EQ(Values(), "1");
}

TEST_F(PgScript, ErrorHandlerSeesTheStatementAndMayContinue)
{
    TScript script(*Conn);
    std::vector<std::string> failed;
    // Returning true lets the run go on. The handler records the statement's starting line and the
    // first six characters of the message.
    script.OnError = [&](const TSqlStatementText& s, const std::string& message) {
        failed.push_back(std::to_string(s.Line) + ": " + s.Sql + " => " + message.substr(0, 6));
        return true;
    };
    script.SQL = "insert into tr_script values (1);\n-- note; with a semicolon\n"
                 "insert into tr_script values (1/0);\ninsert into tr_script values (3)";
    script.Execute();
    EXPECT_EQ(failed, std::vector<std::string>{"3: insert into tr_script values (1/0) => ERROR:"});
    EXPECT_EQ(Values(), "1,3");
}

TEST_F(PgScript, RowsOfTheLastStatementStayOpen)
{
    TScript script(*Conn);
    TQuery rows(*Conn);
    rows.SpecificOptions.SetValue("FetchAll", "False");
    // With DataSet set, the script opens the last statement's rows in this query.
    script.DataSet = &rows;
    // The semicolons inside the dollar-quoted body belong to the function, so the script runs
    // three statements. Rows 1 to 5 times 7 give 7 to 35.
    script.SQL = "create or replace function pg_temp.tr_f() returns int language plpgsql as $body$\n"
                 "begin return 7; end; $body$;\n"
                 "insert into tr_script select g from generate_series(1, 5) g;\n"
                 "select n * pg_temp.tr_f() as x from tr_script order by n";
    script.Execute();
    ASSERT_EQ(script.Result(), &rows);
    std::string got;
    for (; !rows.Eof(); rows.Next())
        got += rows.Fields(0).AsString() + " ";
    EXPECT_EQ(got, "7 14 21 28 35 ");

    // Rows of an earlier statement stay readable when the last returns none.
    TScript second(*Conn);
    // The select comes first and the delete last. Result still points to the select's rows after
    // the delete has emptied the table.
    second.SQL = "select 'kept' as k; delete from tr_script";
    second.Execute();
    ASSERT_NE(second.Result(), nullptr);
    EXPECT_EQ(second.Result()->Fields(0).AsString(), "kept");
    EXPECT_EQ(Values(), "");
}

TEST(ScriptMacros, NamesAreFoundInCodeOnlyAndReplacedByTheirValues)
{
    struct TCase {
        const char* Provider;
        const char* Sql;
        std::vector<std::string> Names;
        const char* Replaced; // with every name set to "<" + name + ">"
    };
    // Names are listed once each in order of first appearance, so tab, used twice, appears once.
    const TCase cases[] = {
        {"PostgreSQL",
         "select * from &tab where x = &&x and y = &tab",
         {"tab", "x"},
         "select * from <tab> where x = <x> and y = <tab>"},
        // Literals, comments and quoted names keep their "&".
        {"PostgreSQL",
         "select '&a', \"&b\" -- &c\n/* &d */ from $$&e$$ &f",
         {"f"},
         "select '&a', \"&b\" -- &c\n/* &d */ from $$&e$$ <f>"},
        // Operators with blanks are no macros; of "&&&x" the last "&" opens the macro.
        {"PostgreSQL", "select a & b, a && b, &&&x", {"x"}, "select a & b, a && b, &&<x>"},
        {"Oracle", "select q'[&a]' from &1", {"1"}, "select q'[&a]' from <1>"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Sql);
        // The provider chooses the quoting rules: the Oracle case relies on its q'[...]' literals
        // and on numeric macro names such as &1.
        TConnection connection(c.Provider);
        TScript script(connection);
        script.SQL = c.Sql;
        EXPECT_EQ(script.MacroNames(), c.Names);
        for (const std::string& name : c.Names)
            script.Macros[name] = "<" + name + ">";
        EXPECT_EQ(script.ExpandedSQL(), c.Replaced);
    }
}

TEST_F(PgScript, StopCancelsTheRunningStatementAndRunsNoFurtherOne)
{
    TScript script(*Conn);
    // The sleep lasts far beyond the 5 second bound, so only Stop can end the run in time. The
    // third insert must never run.
    script.SQL = "insert into tr_script values (1); select pg_sleep(30); insert into tr_script values (2)";
    // Time enough for the sleep to start: the connection is the script's.
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        // Stop is called from another thread while Execute blocks in the sleep.
        script.Stop();
    });
    const auto started = std::chrono::steady_clock::now();
    script.Execute();
    stopper.join();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    // Stopped reports that the run ended through Stop rather than by finishing.
    EXPECT_TRUE(script.Stopped());
    // The connection goes on serving.
    EXPECT_EQ(Values(), "1");
}
