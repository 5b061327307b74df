/*
 * Checks the logon option classes for Oracle and PostgreSQL, which hold the fields a user enters
 * and carry them between forms. Those forms are validation messages, command-line parameters in
 * both directions, a TConnection and, for a tunnel, a TSSHConnection; the classes also build a
 * connection name and a description for logs. Each test fills an option or a connection by hand,
 * converts it, and compares the result field by field; no server is contacted.
 */
#include "dac/UConnection.h"
#include "db/UDBLogonOption.h"
#include "db/USSHConnection.h"
#include "db/oracle/UOracleDBLogonOption.h"
#include "db/postgres/UPostgresDBLogonOption.h"

#include <gtest/gtest.h>

namespace {

TStringList Params(std::vector<std::string> lines)
{
    // Moves the lines into a TStringList of name=value entries for LoadFromCmdParams.
    return TStringList(std::move(lines));
}

} // namespace

TEST(LogonOptionClasses, NameTheirDatabaseType)
{
    EXPECT_EQ(TOracleDBLogonOption().GetDBType(), "Oracle");
    EXPECT_EQ(TOracleDBLogonOption().GetDisplayDBType(), "Oracle");
    // The PostgreSQL option reports the provider name PostgreSQL, not the kind Postgres.
    EXPECT_EQ(TPostgresDBLogonOption().GetDBType(), "PostgreSQL");
}

// Checks run in a fixed order and the first empty field sets ErrorMessage. Oracle checks username,
// password and database; PostgreSQL checks username, password, server and port. The row with both
// server and port empty gets the server message, which shows that server is checked before port.
TEST(LogonOptionValidate, FirstFailingCheckWins)
{
    struct OraCase {
        const char* user;
        const char* password;
        const char* database;
        const char* message; // empty: valid
    } oraCases[] = {
        {"", "", "", "Please enter Username."},
        {"scott", "", "", "Please enter Password."},
        {"scott", "tiger", "", "Please input Database"},
        {"scott", "tiger", "ORCL", ""},
    };
    for (const auto& c : oraCases) {
        TOracleDBLogonOption o;
        o.Username = c.user;
        o.Password = c.password;
        o.Database = c.database;
        // Validate must return true exactly when the expected message is empty, and ErrorMessage
        // must then be empty too.
        EXPECT_EQ(o.Validate(), *c.message == '\0') << c.message;
        EXPECT_EQ(o.ErrorMessage, c.message);
    }

    struct PgCase {
        const char* user;
        const char* password;
        const char* server;
        const char* port;
        const char* message;
    } pgCases[] = {
        {"", "pw", "h", "1", "Please enter Username."},
        {"u", "", "h", "1", "Please enter Password."},
        {"u", "pw", "", "", "Please enter Server (hostname or ip)."},
        {"u", "pw", "h", "", "Please enter Port."},
        {"u", "pw", "h", "5432", ""},
    };
    for (const auto& c : pgCases) {
        TPostgresDBLogonOption o;
        o.Username = c.user;
        o.Password = c.password;
        o.Server = c.server;
        o.Port = c.port;
        EXPECT_EQ(o.Validate(), *c.message == '\0') << c.message;
        EXPECT_EQ(o.ErrorMessage, c.message);
    }
}

TEST(LogonOptionCmdParams, GetCmdParamsQuotesEveryValueInOrder)
{
    TOracleDBLogonOption ora;
    ora.Username = "scott";
    ora.Password = "tiger";
    ora.Protocol = "TCP/IP Connect";
    ora.Server = "orahost";
    ora.Port = "1521";
    ora.Database = "ORCL";
    ora.Mode = "normal";
    ora.UseUnicode = "True";
    // Each parameter starts with a blank and has its value in double quotes. With TCP/IP Connect
    // the database parameter joins server, port and database as orahost:1521:ORCL. With OCI
    // Connect it holds the database alone, with server and port left out.
    EXPECT_EQ(ora.GetCmdParams(), " oracle_username=\"scott\" oracle_password=\"tiger\""
                                  " oracle_database=\"orahost:1521:ORCL\" oracle_mode=\"normal\""
                                  " oracle_unicode=\"True\"");
    ora.Protocol = "OCI Connect";
    EXPECT_EQ(ora.GetCmdParams(), " oracle_username=\"scott\" oracle_password=\"tiger\""
                                  " oracle_database=\"ORCL\" oracle_mode=\"normal\" oracle_unicode=\"True\"");

    TPostgresDBLogonOption pg;
    pg.Username = "u";
    pg.Password = "p w";
    pg.Server = "h";
    pg.Database = "d";
    pg.Port = "5433";
    pg.UseUnicode = "False";
    // A value containing a blank, such as "p w", is passed inside the quotes as it is.
    EXPECT_EQ(pg.GetCmdParams(), " postgres_username=\"u\" postgres_password=\"p w\" postgres_server=\"h\""
                                 " postgres_database=\"d\" postgres_port=\"5433\" postgres_unicode=\"False\"");
}

TEST(LogonOptionCmdParams, OracleReadsPrefixedNamesFirstThenBareOnes)
{
    struct Case {
        std::vector<std::string> params;
        const char* user;
        const char* password;
        const char* database;
        const char* mode;
        const char* unicode;
    } cases[] = {
        {{"oracle_username= scott ", "username=other", "oracle_password=tiger", "oracle_database=h:1521:ORCL",
          "oracle_mode=SYSDBA", "oracle_unicode=TRUE"},
         "scott",
         "tiger",
         "h:1521:ORCL",
         "sysdba",
         "true"},
        {{"username=bare", "password=pw", "database=ALIAS", "mode=SysOper", "unicode=True"},
         "bare",
         "pw",
         "ALIAS",
         "SysOper",
         "True"},
        {{"oracle_username=  ", "username=fallback"}, "fallback", "", "", "", "False"},
        {{"postgres_username=wrong kind"}, "", "", "", "", "False"},
    };
    // A prefixed name beats a bare one: with oracle_username given, username=other is ignored.
    // Values are trimmed, so " scott " becomes scott. Prefixed mode and unicode values are
    // lowercased, while bare ones are kept as written. A prefixed value that trims to empty falls
    // back to the bare name. Parameters with another kind's prefix are ignored, and a missing
    // unicode value leaves False.
    for (const auto& c : cases) {
        TOracleDBLogonOption o;
        o.LoadFromCmdParams(Params(c.params));
        EXPECT_EQ(o.Username, c.user);
        EXPECT_EQ(o.Password, c.password);
        EXPECT_EQ(o.Database, c.database);
        EXPECT_EQ(o.Mode, c.mode);
        EXPECT_EQ(o.UseUnicode, c.unicode);
    }
}

TEST(LogonOptionCmdParams, PostgresReadsPrefixedNamesFirstThenBareOnes)
{
    struct Case {
        std::vector<std::string> params;
        const char* user;
        const char* server;
        const char* port;
        const char* database;
        const char* unicode;
    } cases[] = {
        {{"postgres_username=u", "postgres_password=p", "postgres_server=h", "postgres_port=5433",
          "postgres_database=d", "postgres_unicode=TRUE", "server=other"},
         "u",
         "h",
         "5433",
         "d",
         "true"},
        {{"username=u2", "password=p", "server= h2 ", "port=6000", "database=d2", "unicode=False"},
         "u2",
         "h2",
         "6000",
         "d2",
         "false"},
        {{"oracle_username=wrong kind"}, "", "", "", "", ""},
    };
    // As for Oracle, the prefixed name wins and values are trimmed (" h2 " becomes h2). Here,
    // though, a bare unicode value is lowercased too, and a missing one leaves UseUnicode empty
    // rather than False.
    for (const auto& c : cases) {
        TPostgresDBLogonOption o;
        o.LoadFromCmdParams(Params(c.params));
        EXPECT_EQ(o.Username, c.user);
        EXPECT_EQ(o.Server, c.server);
        EXPECT_EQ(o.Port, c.port);
        EXPECT_EQ(o.Database, c.database);
        EXPECT_EQ(o.UseUnicode, c.unicode);
    }
}

TEST(OracleConnection, ApplyBuildsTheServerAndProviderOptions)
{
    struct Case {
        const char* protocol;
        const char* server;
        const char* port;
        const char* database;
        const char* mode;
        const char* unicode;
        const char* wantServer;
        const char* wantDirect; // "" = not set
        const char* wantMode;
        const char* wantCharLength;
    } cases[] = {
        {"TCP/IP Connect", "orahost", "1521", "ORCL", "normal", "True", "orahost:1521:ORCL", "True", "cmNormal", "1"},
        {"OCI Connect", "ignored", "1", "PROD_ALIAS", "SYSDBA", "false", "PROD_ALIAS", "", "cmSysDBA", "0"},
        // host:port:sid from a command line wins over the other fields.
        {"OCI Connect", "", "", "cli:1600:XE", "sysoper", "TRUE", "cli:1600:XE", "True", "cmSysOper", "1"},
        {"", "h", "1521", "a:b", "", "0", "h:1521:a:b", "True", "cmNormal", "0"},
        {"OCI Connect", "", "", "ALIAS", "", "", "ALIAS", "", "cmNormal", "0"},
    };
    // One connection serves every row, so the second row checks that the Direct option set by the
    // first is cleared.
    TConnection conn("Oracle");
    for (const auto& c : cases) {
        TOracleDBLogonOption o;
        o.Username = "scott";
        o.Password = "tiger";
        o.Protocol = c.protocol;
        o.Server = c.server;
        o.Port = c.port;
        o.Database = c.database;
        o.Mode = c.mode;
        o.UseUnicode = c.unicode;
        // The same connection is reused: a direct logon before must not leak.
        o.ApplyToConnection(conn);
        EXPECT_EQ(conn.Username, "scott");
        EXPECT_EQ(conn.Password, "tiger");
        EXPECT_EQ(conn.Server, c.wantServer);
        EXPECT_EQ(conn.SpecificOptions.Values("Direct"), c.wantDirect) << c.database;
        EXPECT_EQ(conn.SpecificOptions.Values("ConnectMode"), c.wantMode) << c.mode;
        EXPECT_EQ(conn.SpecificOptions.Values("CharLength"), c.wantCharLength) << c.unicode;
        EXPECT_EQ(conn.SpecificOptions.Values("UseUnicode"), c.unicode);
    }
}

TEST(OracleConnection, LoadSplitsTheServerBack)
{
    struct Case {
        const char* server;
        const char* connectMode;
        const char* protocol;
        const char* host;
        const char* port;
        const char* database;
        const char* mode;
    } cases[] = {
        {"orahost:1521:ORCL", "cmSysDBA", "TCP/IP Connect", "orahost", "1521", "ORCL", "sysdba"},
        {"PROD_ALIAS", "cmSysOper", "OCI Connect", "", "", "PROD_ALIAS", "sysoper"},
        {"h:1521", "", "TCP/IP Connect", "h", "1521", "", "normal"},
    };
    for (const auto& c : cases) {
        TConnection conn("Oracle");
        conn.Username = "scott";
        conn.Password = "tiger";
        conn.Server = c.server;
        conn.SpecificOptions.SetValue("ConnectMode", c.connectMode);
        conn.SpecificOptions.SetValue("UseUnicode", "True");
        TOracleDBLogonOption o;
        o.Server = "stale";
        o.Port = "stale";
        // The connection's server is split back at the colons. Three parts give TCP/IP with host,
        // port and database; no colon gives OCI Connect with the alias as the database. h:1521
        // gives TCP/IP with an empty database. The stale server and port are always overwritten,
        // even with empty values.
        o.LoadFromConnection(conn);
        EXPECT_EQ(o.Username, "scott");
        EXPECT_EQ(o.Password, "tiger");
        EXPECT_EQ(o.Protocol, c.protocol);
        EXPECT_EQ(o.Server, c.host);
        EXPECT_EQ(o.Port, c.port);
        EXPECT_EQ(o.Database, c.database);
        EXPECT_EQ(o.Mode, c.mode);
        EXPECT_EQ(o.UseUnicode, "True");
    }
}

TEST(PostgresConnection, ApplyAndLoadCarryTheFiveValues)
{
    struct Case {
        const char* port;
        int want;
    } cases[] = {{"6543", 6543}, {"abc", 5432}, {"", 5432}, {" 5433 ", 5433}, {"99999999999", 5432}};
    for (const auto& c : cases) {
        TPostgresDBLogonOption o;
        o.Username = "u";
        o.Password = "p";
        o.Server = "h";
        o.Database = "d";
        o.Port = c.port;
        o.UseUnicode = "True";
        TConnection conn("PostgreSQL");
        // The port text is trimmed and parsed. A non-numeric, empty or out-of-range value falls
        // back to 5432; 99999999999 exceeds the int limit of 2147483647.
        o.ApplyToConnection(conn);
        EXPECT_EQ(conn.Port, c.want) << c.port;
        EXPECT_EQ(conn.Username, "u");
        EXPECT_EQ(conn.Password, "p");
        EXPECT_EQ(conn.Server, "h");
        EXPECT_EQ(conn.Database, "d");
        EXPECT_EQ(conn.SpecificOptions.Values("UseUnicode"), "True");

        TPostgresDBLogonOption back;
        back.LoadFromConnection(conn);
        // Loading writes back the parsed integer as text, so " 5433 " returns as "5433" and "abc"
        // as "5432".
        EXPECT_EQ(back.Port, std::to_string(c.want));
        EXPECT_EQ(back.Username, "u");
        EXPECT_EQ(back.Password, "p");
        EXPECT_EQ(back.Server, "h");
        EXPECT_EQ(back.Database, "d");
        EXPECT_EQ(back.UseUnicode, "True");
    }
}

TEST(LogonOptionConnectionName, JoinsWhatIsSet)
{
    struct Case {
        const char* user;
        const char* server;
        int port;
        const char* database;
        const char* want;
    } cases[] = {
        {"loader", "db.example.org", 5432, "warehouse", "loader@db.example.org:5432:warehouse"},
        {"scott", "PROD_ALIAS", 0, "", "scott@PROD_ALIAS"},
        {"scott", "h:1521:ORCL", 0, "", "scott@h:1521:ORCL"},
        {"", "h", 5432, "", "h:5432"},
        {"", "", 0, "d", "d"},
        {"u", "", 0, "", "u@"},
    };
    TPostgresDBLogonOption o;
    for (const auto& c : cases) {
        TConnection conn("PostgreSQL");
        conn.Username = c.user;
        conn.Server = c.server;
        conn.Port = c.port;
        conn.Database = c.database;
        // The name is built from the connection passed in, not from the option's own empty fields.
        // It is laid out as user@server:port:database, leaving out an empty part or a zero port. A
        // user always brings the @, even with no server (u@), while no user means no @ (h:5432).
        EXPECT_EQ(o.GetConnectionName(conn), c.want);
    }
}

TEST(LogonOptionDescribe, NamesKindAndFlagsButNoPassword)
{
    TPostgresDBLogonOption pg;
    pg.Password = "hunter2";
    pg.UseSSH = true;
    pg.SSHOption.SSHPassword = "sshsecret";
    pg.UseUnicode = "True";
    // The description shows the kind, UseSSH as -1 or 0 and UseUnicode as given, and neither the
    // database password nor the SSH password.
    EXPECT_EQ(pg.Describe(), "DBType: PostgreSQL, UseSSH: -1, UseUnicode: True");
    TOracleDBLogonOption ora;
    ora.UseUnicode = "0";
    EXPECT_EQ(ora.Describe(), "DBType: Oracle, UseSSH: 0, UseUnicode: 0");
}

TEST(LogonOptionSSH, ConnectionsCarryTheTunnelSettings)
{
    TPostgresDBLogonOption o;
    o.Username = "u";
    o.Server = "h";
    o.Port = "5432";
    o.UseSSH = true;
    o.SSHOption.SSHHost = "jump";
    o.SSHOption.SSHPort = 2200;
    o.SSHOption.SSHUserName = "tun";
    o.SSHOption.SSHPassword = "pw";
    TConnection conn("PostgreSQL");
    TSSHConnection ssh;
    o.ApplyToConnections(conn, ssh);
    EXPECT_EQ(ssh.Host, "jump");
    EXPECT_EQ(ssh.Port, 2200);
    EXPECT_EQ(ssh.UserName, "tun");
    EXPECT_EQ(ssh.Password, "pw");
    EXPECT_EQ(conn.Server, "h");

    TPostgresDBLogonOption back;
    back.UseSSH = true;
    // The SSH settings and database fields are read back, but UseSSH is set to false even though
    // it was true before.
    back.LoadFromConnections(conn, ssh);
    EXPECT_FALSE(back.UseSSH); // the tunnel is not open
    EXPECT_EQ(back.SSHOption.SSHHost, "jump");
    EXPECT_EQ(back.SSHOption.SSHPort, 2200);
    EXPECT_EQ(back.SSHOption.SSHUserName, "tun");
    EXPECT_EQ(back.SSHOption.SSHPassword, "pw");
    EXPECT_EQ(back.Server, "h");
    EXPECT_EQ(back.Username, "u");
}
