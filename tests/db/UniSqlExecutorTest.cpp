/*
 * Checks against a live PostgreSQL that TUniSqlExecutor::ExecuteStatement refuses, before running
 * anything, text holding several statements or none, and accepts a single statement whose quoted
 * name holds ";" and "--". The tables lambda lists the scratch schema's tables so each case can
 * show what was created.
 */
#include "dac/UConnection.h"
#include "db/UUniSqlExecutor.h"
#include "support/DbConnect.h"
#include "util/UExceptions.h"

#include <gtest/gtest.h>

TEST(UniSqlExecutor, ExecuteStatementRunsOneStatementOrNothing)
{
    TABRELAY_REQUIRE_PG(pg);
    auto c = ConnectPostgres(pg);
    const std::string schema = "tr_executor_one";
    c->ExecSQL("drop schema if exists " + schema + " cascade");
    c->ExecSQL("create schema " + schema);
    TUniSqlExecutor executor(c.get());
    const auto tables = [&] {
        return QueryRows(*c,
                         "select string_agg(tablename, ',' order by tablename) from pg_tables where schemaname = '" +
                             schema + "'",
                         "");
    };

    // An empty statement between two semicolons, or text of only blanks and ";", is refused like
    // two statements.
    for (const std::string refused : {"create table tr_executor_one.a (x int); create table tr_executor_one.b (x int)",
                                      "create table tr_executor_one.a (x int);; drop schema tr_executor_one", " ;  "}) {
        SCOPED_TRACE(refused);
        EXPECT_THROW(executor.ExecuteStatement(refused), ETabrelayError);
        EXPECT_EQ(tables(), std::vector<std::string>{""});
    }
    // A quoted name holding ";" and a line comment is still one statement.
    executor.ExecuteStatement("create table tr_executor_one.\"a\"\"; drop table b; --\" (x int);");
    EXPECT_EQ(tables(), std::vector<std::string>{"a\"; drop table b; --"});
    c->ExecSQL("drop schema " + schema + " cascade");
}
