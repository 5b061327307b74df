/*
 * Exercises a PostgreSQL logon that runs through an SSH tunnel, against a live test database and
 * sshd supplied by the test environment. TunnelIni writes the tunnel settings into an ini section,
 * and each test logs on from that file. The first test checks that the connection is redirected to
 * the tunnel's local end, still reads rows, and closes both links on disconnect. The second checks
 * that an unattended logon with an empty known-hosts store fails with a readable error and leaves
 * nothing open.
 */
#include "dac/UConnection.h"
#include "dac/UQuery.h"
#include "dac/UUniProviders.h"
#include "db/UDBLogon.h"
#include "db/UDBObjectFactory.h"
#include "db/USSHConnection.h"
#include "db/postgres/UPostgresDBLogonOption.h"
#include "settings/UMyIniFile.h"
#include "support/TempDir.h"
#include "support/TestEnv.h"
#include "util/UExceptions.h"

#include <gtest/gtest.h>

namespace {

// A logon section that reaches the test PostgreSQL through the test sshd.
std::string TunnelIni(const TTempDir& dir, const testenv::PgServer& pg, const testenv::SshServer& ssh)
{
    TPostgresDBLogonOption o;
    o.Username = pg.user;
    o.Password = pg.password;
    o.Server = pg.host;
    o.Port = pg.port;
    o.Database = pg.database;
    o.UseSSH = true;
    o.SSHOption.SSHHost = ssh.host;
    // SSHPort is an int while the environment gives the port as text; std::stoi throws on a
    // non-numeric value.
    o.SSHOption.SSHPort = std::stoi(ssh.port);
    o.SSHOption.SSHUserName = ssh.user;
    o.SSHOption.SSHPassword = ssh.password;
    const std::string file = dir.File("tunnel.uld");
    o.SaveToIni(file, "TargetDB");
    return file;
}

} // namespace

TEST(DBLogonTunnel, IniLogonThroughTheTunnelReadsRows)
{
    TABRELAY_REQUIRE_PG(pg);
    TABRELAY_REQUIRE_SSH(ssh);
    RegisterUniProviders();
    TIsolatedHome home;
    TTempDir dir;
    TDBLogon logon("PostgreSQL");
    // Accepting every host key replaces the interactive confirmation; without it the unknown key
    // is refused, as the second test shows.
    logon.SSHConnection().ConfirmHostKey = [](const std::string&) { return true; };
    ASSERT_TRUE(logon.LogonFromIni(TMyIniFile(TunnelIni(dir, pg, ssh)), "TargetDB"));
    EXPECT_EQ(logon.Connection().Server, "127.0.0.1");
    EXPECT_EQ(logon.Connection().Port, logon.SSHConnection().LocalPort);
    EXPECT_NE(std::to_string(logon.Connection().Port), pg.port);
    // The name saved for the connection is the database's, not the tunnel's.
    EXPECT_EQ(logon.GetConnectionName(), pg.user + "@" + pg.host + ":" + pg.port + ":" + pg.database);

    TQuery q(logon.Connection());
    q.SpecificOptions.SetValue("FetchAll", "False");
    q.SetSQL("select sum(g) from generate_series(1, 100000) g");
    q.Open();
    // The sum of 1..100000 is 100000 * 100001 / 2 = 5000050000, which is beyond a 32-bit integer,
    // so the field is compared as text.
    EXPECT_EQ(q.Fields(0).AsString(), "5000050000");
    q.Close();

    logon.Disconnect();
    EXPECT_FALSE(logon.IsConnected());
    // Disconnect must close the tunnel as well as the database connection.
    EXPECT_FALSE(logon.SSHConnection().Connected());
}

TEST(DBLogonTunnel, UnattendedLogonRefusesAnUnknownHostKey)
{
    TABRELAY_REQUIRE_PG(pg);
    TABRELAY_REQUIRE_SSH(ssh);
    RegisterUniProviders();
    TIsolatedHome home; // an empty known-hosts store
    TTempDir dir;
    TDBLogon logon("PostgreSQL");
    try {
        logon.LogonFromIni(TMyIniFile(TunnelIni(dir, pg, ssh)), "TargetDB");
        // FAIL returns from the test, so the checks after the catch run only when the logon threw.
        FAIL() << "no error";
    } catch (const ETabrelayError& e) {
        const std::string m = e.what();
        // The message names the database and the SSH step, then carries the SSH error, which
        // includes the key's SHA256 fingerprint; the SSH password must not appear in it.
        EXPECT_TRUE(m.starts_with("Can not via ini login database " + pg.database + ". At SSH connect: ")) << m;
        EXPECT_NE(m.find("SHA256:"), std::string::npos) << m;
        EXPECT_EQ(m.find(ssh.password), std::string::npos);
    }
    // A refused logon leaves neither the database connection nor the tunnel connected.
    EXPECT_FALSE(logon.IsConnected());
    EXPECT_FALSE(logon.SSHConnection().Connected());
}
