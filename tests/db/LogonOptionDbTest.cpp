/*
 * Integration tests run against a live PostgreSQL server for TPostgresDBLogonOption::AfterConnect.
 * The tests show that it writes the server encoding, client encoding, system language and
 * UseUnicode setting to the debug log. When UseUnicode is "True" and the two encodings differ, it
 * also switches the client encoding to the server's. Each test clears the debug log just before
 * the call, so the log searches see only that call's output. Two helpers query the connection
 * directly, so the result is checked on the server and not only in the log text.
 */
#include "dac/UQuery.h"
#include "db/postgres/UPostgresDBLogonOption.h"
#include "log/UDebugHelper.h"
#include "support/DbConnect.h"

#include <gtest/gtest.h>

namespace {

// Reads the session's live client encoding from the server, so the test checks the real setting
// and not what AfterConnect claims it set.
std::string ShowClientEncoding(TConnection& conn)
{
    TQuery q(conn);
    q.SetSQL("SHOW CLIENT_ENCODING");
    q.Open();
    return q.Fields(0).AsString();
}

// Returns the encoding of the database this connection is on, found through its catalogue row by
// current_database().
std::string ServerEncoding(TConnection& conn)
{
    TQuery q(conn);
    q.SetSQL("SELECT pg_encoding_to_char(encoding) FROM pg_database WHERE datname = current_database()");
    q.Open();
    return q.Fields(0).AsString();
}

} // namespace

TEST(PostgresAfterConnect, LogsTheEncodingsAndAlignsTheClient)
{
    TABRELAY_REQUIRE_PG(pg);
    auto conn = ConnectPostgres(pg);
    const std::string server = ServerEncoding(*conn);
    // The expected log lines below name UTF8 as the alignment target, so they only hold on a UTF8
    // database.
    ASSERT_EQ(server, "UTF8") << "the test server is expected to hold UTF8 databases";

    TPostgresDBLogonOption o;
    o.UseUnicode = "True";
    o.Password = "never-logged";
    // Forcing LATIN1 makes the client and server encodings differ, which gives AfterConnect
    // something to align.
    conn->ExecSQL("set client_encoding to LATIN1");
    TDebugHelper::ClearDebugLog();
    EXPECT_NO_THROW(o.AfterConnect(*conn));
    const std::string log = TDebugHelper::GetDebugText();
    EXPECT_NE(log.find("server encoding UTF8."), std::string::npos) << log;
    EXPECT_NE(log.find("client encoding LATIN1."), std::string::npos) << log;
    EXPECT_NE(log.find("system language "), std::string::npos) << log;
    EXPECT_NE(log.find("use unicode True."), std::string::npos) << log;
    EXPECT_NE(log.find("set client_encoding from LATIN1 to UTF8, ok."), std::string::npos) << log;
    // The password must never be copied into the log text.
    EXPECT_EQ(log.find("never-logged"), std::string::npos);
    EXPECT_EQ(ShowClientEncoding(*conn), "UTF8");

    // Already aligned: nothing to set.
    TDebugHelper::ClearDebugLog();
    // Second call: the encodings now match, so no set line may appear.
    o.AfterConnect(*conn);
    EXPECT_EQ(TDebugHelper::GetDebugText().find("set client_encoding"), std::string::npos);
}

TEST(PostgresAfterConnect, BindsTheDatabaseName)
{
    TABRELAY_REQUIRE_PG(pg);
    auto conn = ConnectPostgres(pg);
    TPostgresDBLogonOption o;
    // Pasted into the text this name would match the database "postgres";
    // bound as a value it matches no database.
    conn->Database = "no such db' or datname = 'postgres";
    TDebugHelper::ClearDebugLog();
    EXPECT_NO_THROW(o.AfterConnect(*conn));
    const std::string log = TDebugHelper::GetDebugText();
    // The bound name matches no catalogue row, so the server encoding is logged empty while the
    // rest of the logging still runs and the connection stays open.
    EXPECT_NE(log.find("server encoding ."), std::string::npos) << log;
    EXPECT_NE(log.find("client encoding UTF8."), std::string::npos) << log;
    EXPECT_TRUE(conn->Connected());
}

TEST(PostgresAfterConnect, DoesNothingWithoutAnOpenConnection)
{
    TABRELAY_REQUIRE_PG(pg);
    // The connection is built but never connected, so AfterConnect must return without querying or
    // logging any encoding.
    auto conn = NewTestConnection(pg, "PostgreSQL", pg.database);
    TPostgresDBLogonOption o;
    TDebugHelper::ClearDebugLog();
    EXPECT_NO_THROW(o.AfterConnect(*conn));
    EXPECT_EQ(TDebugHelper::GetDebugText().find("encoding"), std::string::npos);
}

TEST(PostgresAfterConnect, SwallowsFailures)
{
    TABRELAY_REQUIRE_PG(pg);
    auto conn = ConnectPostgres(pg);
    // In an aborted transaction every statement fails.
    conn->StartTransaction();
    // This failing statement leaves the transaction aborted, so the queries AfterConnect runs next
    // fail too.
    EXPECT_ANY_THROW(conn->ExecSQL("select no_such_column"));
    TPostgresDBLogonOption o;
    TDebugHelper::ClearDebugLog();
    EXPECT_NO_THROW(o.AfterConnect(*conn));
    // An empty server encoding in the log shows that the failure was caught and logging carried
    // on.
    EXPECT_NE(TDebugHelper::GetDebugText().find("server encoding ."), std::string::npos);
    // Ends the aborted transaction so the connection is usable again.
    conn->Rollback();
}
