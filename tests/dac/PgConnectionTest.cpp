/*
 * Checks a PostgreSQL connection end to end: connecting and reconnecting, the messages of failed
 * connects, the connect timeout, transactions, snapshots shared by read-only transactions, a
 * backend killed from another session, and an unknown provider name. Each test builds its own
 * connections through the support helpers. Tests that need tables create them in a scratch schema.
 * ConnectError turns a failed Connect into its message, so one test can check several failures in
 * a row.
 */
#include "dac/UDatabaseError.h"
#include "dac/UQuery.h"
#include "dac/UUniProviders.h"
#include "support/DbConnect.h"
#include "support/ScratchSchema.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

// Returns the message of the EDatabaseError that Connect throws, or "connected" when it succeeds.
// A connect that wrongly works then shows up as a failed find check rather than as an uncaught
// exception.
std::string ConnectError(TConnection& c)
{
    try {
        c.Connect();
    } catch (const EDatabaseError& e) {
        return e.what();
    }
    return "connected";
}

} // namespace

TEST(PgConnection, ConnectsAndReportsItself)
{
    TABRELAY_REQUIRE_PG(pg);
    auto c = NewTestConnection(pg, "PostgreSQL", pg.database);
    c->SpecificOptions.SetValue("UseUnicode", "True");
    EXPECT_FALSE(c->Connected());
    // Before the first connect the server version reads as empty. After it, the text starts with
    // the server's product name and major version.
    EXPECT_EQ(c->ServerVersion(), "");
    c->Connect();
    EXPECT_TRUE(c->Connected());
    EXPECT_EQ(c->ProviderName(), "PostgreSQL");
    EXPECT_TRUE(c->ServerVersion().starts_with("PostgreSQL 15")) << c->ServerVersion();
    // Option names are looked up without regard to case: the value set under "UseUnicode" reads
    // back under "usEunicode".
    EXPECT_EQ(c->SpecificOptions.Values("usEunicode"), "True");
    c->Disconnect();
    EXPECT_FALSE(c->Connected());
    // A connection that was disconnected can connect again without being rebuilt.
    c->Connect(); // again after a disconnect
    EXPECT_TRUE(c->Connected());
}

TEST(PgConnection, FailuresCarryTheServersMessage)
{
    TABRELAY_REQUIRE_PG(pg);
    auto wrongPassword = NewTestConnection(pg, "PostgreSQL", pg.database);
    wrongPassword->Password = "not the password";
    // The server's message quotes the user name, so the expected text is built from pg.user.
    EXPECT_NE(ConnectError(*wrongPassword).find("password authentication failed for user \"" + pg.user + "\""),
              std::string::npos);

    auto noDatabase = NewTestConnection(pg, "PostgreSQL", "no_such_database");
    EXPECT_NE(ConnectError(*noDatabase).find("database \"no_such_database\" does not exist"), std::string::npos);

    auto closedPort = NewTestConnection(pg, "PostgreSQL", pg.database);
    closedPort->Port = 1; // nothing listens there
    EXPECT_NE(ConnectError(*closedPort).find("Connection refused"), std::string::npos);

    auto unknownHost = NewTestConnection(pg, "PostgreSQL", pg.database);
    unknownHost->Server = "no-such-host.invalid";
    // For an unknown host the message only has to name the host. The connection stays unconnected
    // after the failure.
    EXPECT_NE(ConnectError(*unknownHost).find("no-such-host.invalid"), std::string::npos);
    EXPECT_FALSE(unknownHost->Connected());
}

TEST(PgConnection, UnreachableHostFailsWithinTheTimeout)
{
    TABRELAY_REQUIRE_PG(pg);
    auto c = NewTestConnection(pg, "PostgreSQL", pg.database);
    c->Server = "10.255.255.1"; // a private address that answers nothing
    // With a limit of 2, the connect must give up well within the 10 second bound below. The
    // timeout therefore has to govern the connect attempt itself.
    c->ConnectTimeout = 2;
    auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(c->Connect(), EDatabaseError);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

TEST(PgConnection, TransactionsCommitAndRollBack)
{
    TABRELAY_REQUIRE_PG(pg);
    TScratchSchema scratch;
    scratch.Create(pg);
    const std::string table = scratch.Quoted() + ".tr_tx";
    auto c = ConnectPostgres(pg);
    c->ExecSQL("create table " + table + " (n int)");
    EXPECT_FALSE(c->InTransaction());
    c->StartTransaction();
    EXPECT_TRUE(c->InTransaction());
    c->ExecSQL("insert into " + table + " values (1)");
    // Rollback discards the insert of 1 and ends the transaction. The committed 2 is then the only
    // row, so string_agg returns exactly "2".
    c->Rollback();
    EXPECT_FALSE(c->InTransaction());
    c->StartTransaction();
    c->ExecSQL("insert into " + table + " values (2)");
    c->Commit();

    TQuery q(*c);
    q.SetSQL("select string_agg(n::text, ',') from " + table);
    q.Open();
    EXPECT_EQ(q.Fields(0).AsString(), "2");
}

TEST(PgConnection, ReadOnlyTransactionsShareOneSnapshot)
{
    TABRELAY_REQUIRE_PG(pg);
    TScratchSchema scratch;
    scratch.Create(pg);
    const std::string table = scratch.Quoted() + ".tr_snap";
    auto writer = ConnectPostgres(pg);
    writer->ExecSQL("create table " + table + " (n int)");
    writer->ExecSQL("insert into " + table + " values (1)");
    const auto count = [&](TConnection& c) {
        TQuery q(c);
        q.SetSQL("select count(*) from " + table);
        q.Open();
        return q.Fields(0).AsString();
    };

    auto first = ConnectPostgres(pg);
    // ExportSnapshot returns an empty token while no read-only transaction is open.
    EXPECT_EQ(first->ExportSnapshot(), "") << "outside a read-only transaction";
    first->StartReadOnlyTransaction();
    const std::string snapshot = first->ExportSnapshot();
    ASSERT_FALSE(snapshot.empty());
    // This row is committed after the snapshot was taken, so a transaction started on that
    // snapshot still counts 1. Once that transaction rolls back, the session sees the current
    // count of 2.
    writer->ExecSQL("insert into " + table + " values (2)");
    auto second = ConnectPostgres(pg);
    second->StartReadOnlyTransaction(snapshot);
    EXPECT_EQ(count(*second), "1");
    second->Rollback();
    EXPECT_EQ(count(*second), "2");

    // A token that names no snapshot fails, and leaves no transaction behind.
    first->Rollback();
    // The token is stale because the exporting transaction was rolled back just above.
    EXPECT_THROW(second->StartReadOnlyTransaction(snapshot), EDatabaseError);
    EXPECT_FALSE(second->InTransaction());
}

TEST(PgConnection, DroppedConnectionRaisesAndReportsDisconnected)
{
    TABRELAY_REQUIRE_PG(pg);
    auto victim = ConnectPostgres(pg);
    auto killer = ConnectPostgres(pg);
    // The victim's backend process id is read over the victim itself. Then the other connection
    // terminates that backend.
    TQuery pid(*victim);
    pid.SetSQL("select pg_backend_pid()");
    pid.Open();
    const std::string victimPid = pid.Fields(0).AsString();
    pid.Close();
    killer->ExecSQL("select pg_terminate_backend(" + victimPid + ")");

    TQuery q(*victim);
    q.SetSQL("select 1");
    try {
        q.Open();
        FAIL() << "no error";
    } catch (const EDatabaseError& e) {
        // Matching "terminat" accepts any form of the server's termination wording.
        EXPECT_NE(std::string(e.what()).find("terminat"), std::string::npos) << e.what();
    }
    // Once the lost link is noticed, the connection reports itself as disconnected. Reopening the
    // query then raises instead of silently reconnecting.
    EXPECT_FALSE(victim->Connected());
    EXPECT_THROW(q.Open(), EDatabaseError);
}

TEST(Connection, UnknownProviderIsRefused)
{
    // Providers must be registered before the name lookup. An unregistered name throws
    // ETabrelayError, whose text lists the accepted names.
    RegisterUniProviders();
    try {
        TConnection c("Sybase");
        FAIL();
    } catch (const ETabrelayError& e) {
        EXPECT_STREQ(e.what(), "Unknown database provider \"Sybase\": use \"Oracle\" or \"PostgreSQL\"");
    }
}
