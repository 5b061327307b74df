/*
 * Checks the test PostgreSQL server directly through libpq. The tests confirm that the test role
 * can log on, install orafce and call it, and that a wrong password is refused. Connections and
 * results are held in unique_ptrs with PQfinish and PQclear as deleters, so each is freed on every
 * early return from an ASSERT.
 */
#include <libpq-fe.h>

#include <memory>
#include <string>

#include "support/TestEnv.h"

namespace {

using PgConn = std::unique_ptr<PGconn, decltype(&PQfinish)>;
using PgResult = std::unique_ptr<PGresult, decltype(&PQclear)>;

PgConn Connect(const testenv::PgServer& pg)
{
    // PQconnectdb returns a connection object even when the attempt fails, so callers check
    // PQstatus.
    return PgConn(PQconnectdb(testenv::PgConnInfo(pg).c_str()), &PQfinish);
}

PgResult Exec(PGconn* conn, const char* sql)
{
    return PgResult(PQexec(conn, sql), &PQclear);
}

TEST(ServersTest, PostgresLogsOnTestRoleAndInstallsOrafce)
{
    TABRELAY_REQUIRE_PG(pg);
    PgConn conn = Connect(pg);
    ASSERT_EQ(PQstatus(conn.get()), CONNECTION_OK) << PQerrorMessage(conn.get());

    // IF NOT EXISTS lets the test pass on a server where orafce is already installed.
    PgResult created = Exec(conn.get(), "CREATE EXTENSION IF NOT EXISTS orafce");
    ASSERT_EQ(PQresultStatus(created.get()), PGRES_COMMAND_OK) << PQerrorMessage(conn.get());

    PgResult sysdate = Exec(conn.get(), "SELECT oracle.sysdate() IS NOT NULL");
    ASSERT_EQ(PQresultStatus(sysdate.get()), PGRES_TUPLES_OK) << PQerrorMessage(conn.get());
    // libpq returns booleans as the text "t" or "f".
    EXPECT_STREQ(PQgetvalue(sysdate.get(), 0, 0), "t");
}

// A server that let anyone in (trust) would hide authentication bugs.
TEST(ServersTest, PostgresRefusesWrongPassword)
{
    TABRELAY_REQUIRE_PG(pg);
    testenv::PgServer wrong = pg;
    // Appending a character makes a password that differs from the real one, whatever the real one
    // is.
    wrong.password += "x";
    PgConn conn = Connect(wrong);
    ASSERT_EQ(PQstatus(conn.get()), CONNECTION_BAD);
    EXPECT_NE(std::string(PQerrorMessage(conn.get())).find("password authentication failed"), std::string::npos)
        << PQerrorMessage(conn.get());
}

} // namespace
