/*
 * Connects TDBLogon to live servers and checks each way it gets settings: an ini section written
 * by a logon option, command-line name=value parameters, and a named stored entry. Failures are
 * read as message text through Error, so tests check the prefix each path adds and the server's
 * own cause. The object factory and reconnecting are checked against the same server.
 */
#include "dac/UConnection.h"
#include "dac/UQuery.h"
#include "dac/UUniProviders.h"
#include "db/UDBLogon.h"
#include "db/UDBLogonOption.h"
#include "db/UDBObjectFactory.h"
#include "db/UUniSqlExecutor.h"
#include "db/oracle/UOracleDBLogonOption.h"
#include "db/postgres/UPostgresDBLogonOption.h"
#include "log/UDebugHelper.h"
#include "settings/UIniFile.h"
#include "settings/UMyIniFile.h"
#include "support/DbConnect.h"
#include "support/ScratchSchema.h"
#include "support/TempDir.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// SetUp registers the providers before each test. Home and Dir are fresh for each test.
class DBLogon : public ::testing::Test {
protected:
    void SetUp() override { RegisterUniProviders(); }

    // A logon section written the way the program writes one.
    std::string IniWith(TDBLogonOption& option, const std::string& section = "TargetDB")
    {
        // Every call writes the same logon.uld, so the wrong-password cases write over it.
        std::string file = Dir.File("logon.uld");
        option.SaveToIni(file, section);
        return file;
    }

    // Returns the first column of the first row as text, so counts compare as "5000".
    std::string Scalar(TConnection& c, const std::string& sql)
    {
        TQuery q(c);
        q.SetSQL(sql);
        q.Open();
        return q.Fields(0).AsString();
    }

    TIsolatedHome Home;
    TTempDir Dir;
};

void FillPostgres(TPostgresDBLogonOption& o, const testenv::PgServer& pg)
{
    o.Username = pg.user;
    o.Password = pg.password;
    o.Server = pg.host;
    o.Port = pg.port;
    o.Database = pg.database;
}

// Returns the message of any std::exception, or "no error" so a missing failure shows. Other
// exception types pass through.
std::string Error(const std::function<void()>& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no error";
}

} // namespace

// The command line uses the kind name Postgres, a postgres_ key prefix and a blank-padded
// password, and must still log on. The stored path is done by hand: load the entry, apply it to
// both connections, then connect.
TEST_F(DBLogon, PostgresFromIniCmdParamsAndStore)
{
    TABRELAY_REQUIRE_PG(pg);
    TPostgresDBLogonOption saved;
    FillPostgres(saved, pg);
    const std::string file = IniWith(saved);

    TDBLogon fromIni("PostgreSQL");
    EXPECT_TRUE(fromIni.LogonFromIni(TMyIniFile(file), "TargetDB"));
    EXPECT_EQ(Scalar(fromIni.Connection(), "select current_user"), pg.user);
    EXPECT_EQ(fromIni.GetConnectionName(), pg.user + "@" + pg.host + ":" + pg.port + ":" + pg.database);
    fromIni.Disconnect();
    EXPECT_FALSE(fromIni.IsConnected());

    TDBLogon fromCmd("Postgres");
    TStringList params;
    params.Add("postgres_username=" + pg.user);
    params.Add("password= " + pg.password + " ");
    params.Add("server=" + pg.host);
    params.Add("port=" + pg.port);
    params.Add("database=" + pg.database);
    EXPECT_TRUE(fromCmd.LogonFromCmdParams(params));

    // Set before saving, so the loaded entry carries a password.
    saved.SavePassword = true;
    saved.SaveToRegistry("test connection");
    TDBLogon fromStore("PostgreSQL");
    fromStore.GetLogonOption().LoadFromRegistry("test connection");
    fromStore.GetLogonOption().ApplyToConnections(fromStore.Connection(), fromStore.SSHConnection());
    fromStore.Connection().Connect();
    EXPECT_EQ(Scalar(fromStore.Connection(), "select 1"), "1");
}

// Each message starts with its path's prefix and the database name, then the server's cause. The
// two-second timeout keeps the unreachable address short.
TEST_F(DBLogon, FailuresCarryThePrefixAndTheCause)
{
    TABRELAY_REQUIRE_PG(pg);
    TPostgresDBLogonOption wrong;
    FillPostgres(wrong, pg);
    wrong.Password = "wrong";
    const std::string file = IniWith(wrong);
    TDBLogon logon("PostgreSQL");
    std::string message = Error([&] { logon.LogonFromIni(TMyIniFile(file), "TargetDB"); });
    EXPECT_TRUE(message.starts_with("Can not via ini login database " + pg.database + ". ")) << message;
    EXPECT_NE(message.find("password authentication failed"), std::string::npos) << message;

    TStringList params;
    params.Add("username=" + pg.user);
    params.Add("password=" + pg.password);
    params.Add("server=10.255.255.1");
    params.Add("port=" + pg.port);
    params.Add("database=" + pg.database);
    logon.Connection().ConnectTimeout = 2;
    message = Error([&] { logon.LogonFromCmdParams(params); });
    EXPECT_TRUE(message.starts_with("Can not via cmd login database " + pg.database + ". ")) << message;
    EXPECT_FALSE(logon.IsConnected());
}

// The environment variable selects the backend for this test only. An ini logon must switch Direct
// on.
TEST_F(DBLogon, OracleStandinThroughTheOracleSettings)
{
    TABRELAY_REQUIRE_ORA_STANDIN(ora);
    TScopedEnv backend("TABRELAY_ORACLE_BACKEND", "standin");
    TOracleDBLogonOption saved;
    saved.Username = ora.user;
    saved.Password = ora.password;
    saved.Protocol = TOracleDBLogonOption::TcpIpConnect;
    saved.Server = ora.host;
    saved.Port = ora.port;
    saved.Database = ora.database;
    const std::string file = IniWith(saved, "SourceDB");

    TDBLogon logon("Oracle");
    EXPECT_TRUE(logon.LogonFromIni(TMyIniFile(file), "SourceDB"));
    EXPECT_EQ(logon.Connection().SpecificOptions.Values("Direct"), "True");
    EXPECT_EQ(Scalar(logon.Connection(), "select SYS_CONTEXT('USERENV','CURRENT_SCHEMA') from dual"), "TR_SAMPLE");

    // From a command line the database is host:port:SID.
    TDBLogon fromCmd("Oracle");
    TStringList params;
    params.Add("oracle_username=" + ora.user);
    params.Add("oracle_password=" + ora.password);
    params.Add("oracle_database=" + ora.host + ":" + ora.port + ":" + ora.database);
    EXPECT_TRUE(fromCmd.LogonFromCmdParams(params));
    EXPECT_EQ(Scalar(fromCmd.Connection(), "select count(*) from \"EVENTS\""), "5000");

    // An Oracle connection carries no database name: nothing between the prefix and ". ".
    TDBLogon wrong("Oracle");
    saved.Password = "wrong";
    const std::string bad = IniWith(saved, "SourceDB");
    EXPECT_TRUE(Error([&] {
                    wrong.LogonFromIni(TMyIniFile(bad), "SourceDB");
                }).starts_with("Can not via ini login database . "));
}

// The logon dialog's way: the settings as they are, the cause alone.
TEST_F(DBLogon, LogonWithOptionConnectsAnOpenLogonAgainWithNewSettings)
{
    TABRELAY_REQUIRE_PG(pg);
    TDBLogon logon("PostgreSQL");
    // A reference, so each LogonWithOption sees the fields as last edited.
    auto& o = dynamic_cast<TPostgresDBLogonOption&>(logon.GetLogonOption());
    FillPostgres(o, pg);
    ASSERT_TRUE(logon.LogonWithOption());
    o.Database = "postgres";
    ASSERT_TRUE(logon.LogonWithOption());
    EXPECT_EQ(Scalar(logon.Connection(), "select current_database()"), "postgres");
    EXPECT_EQ(logon.GetConnectionName(), pg.user + "@" + pg.host + ":" + pg.port + ":postgres");

    // This path adds no prefix, and the failure leaves the logon disconnected.
    o.Password = "wrong";
    const std::string message = Error([&] { logon.LogonWithOption(); });
    EXPECT_NE(message.find("password authentication failed"), std::string::npos) << message;
    EXPECT_FALSE(message.starts_with("Can not")) << message;
    EXPECT_FALSE(logon.IsConnected());
}

// An unknown kind throws, naming the class it looked for. The executor passes the server's message
// through, and Execute returns true on success.
TEST_F(DBLogon, FactoryBuildsTheKindsClassesAndRefusesUnknownOnes)
{
    TABRELAY_REQUIRE_PG(pg);
    TScratchSchema scratch;
    scratch.Create(pg);
    TDBObjectFactory factory("Postgres");
    EXPECT_EQ(factory.GetDBKind(), "Postgres");
    EXPECT_EQ(factory.GetConnection().ProviderName(), "PostgreSQL");
    EXPECT_EQ(factory.GetLogon().GetLogonOption().ClassName(), "TPostgresDBLogonOption");
    EXPECT_EQ(TDBObjectFactory::NewLogonOption("Oracle")->ClassName(), "TOracleDBLogonOption");
    EXPECT_EQ(Error([] { TDBObjectFactory::NewLogonOption("Sqlite"); }),
              "Can not find class type: USqliteDBLogonOption.TSqliteDBLogonOption");

    TPostgresDBLogonOption o;
    FillPostgres(o, pg);
    o.ApplyToConnection(factory.GetConnection());
    factory.GetConnection().Connect();
    // The script names its table without a schema.
    factory.GetConnection().ExecSQL("set search_path to " + scratch.Quoted() + "; create table tr_exec (n int)");
    // The second statement fails: the first stays done, the third never runs.
    EXPECT_NE(Error([&] {
                  factory.GetSqlExecutor().Execute("insert into tr_exec values (1);\n"
                                                   "insert into tr_exec values ('two');\n"
                                                   "insert into tr_exec values (3);");
              }).find("invalid input syntax for type integer"),
              std::string::npos);
    EXPECT_EQ(Scalar(factory.GetConnection(), "select string_agg(n::text, ',') from tr_exec"), "1");
    EXPECT_TRUE(factory.GetSqlExecutor().Execute("drop table tr_exec"));
}

// After the server ends its session, EnsureConnected must reconnect. With a wrong password it
// returns false rather than throwing, and the cause reaches the cleared debug log.
TEST_F(DBLogon, EnsureConnectedOpensADroppedConnectionAgain)
{
    TABRELAY_REQUIRE_PG(pg);
    TPostgresDBLogonOption saved;
    FillPostgres(saved, pg);
    TDBLogon logon("PostgreSQL");
    ASSERT_TRUE(logon.LogonFromIni(TMyIniFile(IniWith(saved)), "TargetDB"));
    EXPECT_TRUE(logon.EnsureConnected());

    auto killer = NewTestConnection(pg, "PostgreSQL", pg.database);
    killer->Connect();
    // The pid is read through the logon's own connection, so it is that session that ends.
    killer->ExecSQL("select pg_terminate_backend(" + Scalar(logon.Connection(), "select pg_backend_pid()") + ")");
    EXPECT_TRUE(logon.EnsureConnected());
    EXPECT_EQ(Scalar(logon.Connection(), "select 5"), "5");

    logon.Disconnect();
    logon.Connection().Password = "wrong";
    TDebugHelper::ClearDebugLog();
    EXPECT_FALSE(logon.EnsureConnected());
    EXPECT_NE(TDebugHelper::GetDebugText().find("password authentication failed"), std::string::npos);
}
