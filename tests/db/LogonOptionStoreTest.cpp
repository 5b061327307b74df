/*
 * Tests how Oracle and PostgreSQL logon options are stored and read back. One store is a per-user
 * registry file, with one list key per database kind and one subkey per saved connection. The
 * other is an ini session file with one section per role. The tests check the exact key order and
 * boolean spelling of each store: -1/0 in the registry and 1/0 in the ini. They also check that
 * passwords appear only as TPasswordCipher::Encrypt output and that written files end up with mode
 * 0600. Every test runs in its own TIsolatedHome, and FillMissingPasswords is checked for where it
 * takes empty passwords from.
 */
#include "db/UPasswordCipher.h"
#include "db/oracle/UOracleDBLogonOption.h"
#include "db/postgres/UPostgresDBLogonOption.h"
#include "settings/UIniFile.h"
#include "settings/URegistry.h"
#include "settings/USecuritySettings.h"
#include "support/TempDir.h"
#include "util/UExceptions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace {

// The list keys the two option kinds must report from GetRegistryKey; their saved connections are
// stored as subkeys under them.
const std::string PgList = "Software\\Kestrova\\PostgresList";
const std::string OraList = "Software\\Kestrova\\OracleList";

// Returns only the permission bits. If stat fails, a test failure is recorded and 0 comes back,
// because st starts zeroed.
unsigned FileMode(const std::string& path)
{
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 0777;
}

// The lines of one section of an ini text, up to the next section.
std::string SectionText(const std::string& text, const std::string& section)
{
    // Assumes CRLF after the header, as the writers under test emit it.
    const std::string header = "[" + section + "]\r\n";
    auto start = text.find(header);
    // A readable marker instead of an empty string, so an EXPECT_EQ failure names the missing
    // section.
    if (start == std::string::npos)
        return "<no section " + section + ">";
    start += header.size();
    // The next section begins at the next "\r\n[". Adding 2 keeps the last line's own CRLF; for
    // example "[A]\r\nx=1\r\n[B]" yields "x=1\r\n".
    auto end = text.find("\r\n[", start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end + 2 - start);
}

// Every stored field is set, and both save flags are true so both passwords are written. The
// non-ASCII password checks that the cipher round-trips multibyte text.
TPostgresDBLogonOption FullPostgres()
{
    TPostgresDBLogonOption o;
    o.Username = "loader";
    o.Password = "s3cr\xC3\xA9t";
    o.SavePassword = true;
    o.Server = "db.example.org";
    o.Port = "6543";
    o.Database = "warehouse";
    o.UseUnicode = "True";
    o.UseSSH = true;
    o.SSHOption.SSHHost = "jump.example.org";
    o.SSHOption.SSHPort = 2222;
    o.SSHOption.SSHUserName = "tunnel";
    o.SSHOption.SSHSavePassword = true;
    o.SSHOption.SSHPassword = "ssh-pw";
    return o;
}

// The Oracle counterpart has both save flags false and sets Protocol and Mode, which only the
// Oracle option stores.
TOracleDBLogonOption FullOracle()
{
    TOracleDBLogonOption o;
    o.Username = "scott";
    o.Password = "tiger";
    o.SavePassword = false;
    o.Protocol = "TCP/IP Connect";
    o.Server = "ora.example.org";
    o.Port = "1522";
    o.Database = "ORCL";
    o.Mode = "sysdba";
    o.UseUnicode = "False";
    o.UseSSH = true;
    o.SSHOption.SSHHost = "jump";
    o.SSHOption.SSHPort = 22;
    o.SSHOption.SSHUserName = "me";
    o.SSHOption.SSHSavePassword = false;
    o.SSHOption.SSHPassword = "pw2";
    return o;
}

// Compares everything the stores round-trip. PasswordEncrypted flags are left out because loading
// sets them from the stored entry.
void ExpectSameSettings(const TPostgresDBLogonOption& a, const TPostgresDBLogonOption& b)
{
    EXPECT_EQ(a.Username, b.Username);
    EXPECT_EQ(a.Password, b.Password);
    EXPECT_EQ(a.SavePassword, b.SavePassword);
    EXPECT_EQ(a.Server, b.Server);
    EXPECT_EQ(a.Port, b.Port);
    EXPECT_EQ(a.Database, b.Database);
    EXPECT_EQ(a.UseUnicode, b.UseUnicode);
    EXPECT_EQ(a.UseSSH, b.UseSSH);
    EXPECT_EQ(a.SSHOption.SSHHost, b.SSHOption.SSHHost);
    EXPECT_EQ(a.SSHOption.SSHPort, b.SSHOption.SSHPort);
    EXPECT_EQ(a.SSHOption.SSHUserName, b.SSHOption.SSHUserName);
    EXPECT_EQ(a.SSHOption.SSHSavePassword, b.SSHOption.SSHSavePassword);
    EXPECT_EQ(a.SSHOption.SSHPassword, b.SSHOption.SSHPassword);
}

class LogonOptionStore : public ::testing::Test {
protected:
    // Calls TSecuritySettings::Load with nullptr before each test, ahead of any store use.
    void SetUp() override { TSecuritySettings::Load(nullptr); }
    // Each fixture owns a separate home directory, and the files each test writes are created
    // under Home.Dir().
    TIsolatedHome Home;
};

} // namespace

TEST_F(LogonOptionStore, RegistryKeysNameTheKind)
{
    EXPECT_EQ(TOracleDBLogonOption().GetRegistryKey(), OraList);
    EXPECT_EQ(TPostgresDBLogonOption().GetRegistryKey(), PgList);
}

TEST_F(LogonOptionStore, RegistrySaveWritesTheValuesInOrderAndLoadsThemBack)
{
    TPostgresDBLogonOption saved = FullPostgres();
    // The connection name becomes the subkey as given; "@" and ":" are kept as they are.
    saved.SaveToRegistry("loader@db.example.org:6543:warehouse");

    const std::string file = ReadWholeFile(RegistryFilePath());
    // Registry order: the password block first, then UseUnicode, UseSSH and the SSH block, and
    // last Server, Port, Username, Database. True is written -1.
    EXPECT_EQ(SectionText(file, PgList + "\\loader@db.example.org:6543:warehouse"),
              "Save Password=-1\r\n"
              "PasswordEncrypted=-1\r\n"
              "Password=" +
                  TPasswordCipher::Encrypt("s3cr\xC3\xA9t") +
                  "\r\n"
                  "UseUnicode=-1\r\n"
                  "UseSSH=-1\r\n"
                  "SSHHost=jump.example.org\r\n"
                  "SSHPort=2222\r\n"
                  "SSHUserName=tunnel\r\n"
                  "SSHSavePassword=-1\r\n"
                  "SSHPasswordEncrypted=-1\r\n"
                  "SSHPassword=" +
                  TPasswordCipher::Encrypt("ssh-pw") +
                  "\r\n"
                  "Server=db.example.org\r\n"
                  "Port=6543\r\n"
                  "Username=loader\r\n"
                  "Database=warehouse\r\n");
    // No part of the plain password appears anywhere in the file.
    EXPECT_EQ(file.find("s3cr"), std::string::npos);
    EXPECT_EQ(FileMode(RegistryFilePath()), 0600u);

    TPostgresDBLogonOption loaded;
    loaded.LoadFromRegistry("loader@db.example.org:6543:warehouse");
    ExpectSameSettings(loaded, saved);
    // Loading marks both passwords as encrypted because the entry says they were stored that way.
    EXPECT_TRUE(loaded.PasswordEncrypted);
    EXPECT_TRUE(loaded.SSHOption.SSHPasswordEncrypted);
}

TEST_F(LogonOptionStore, RegistryLeavesPasswordsOutUnlessSavedAndSkipsSSHWhenUnused)
{
    TOracleDBLogonOption saved = FullOracle(); // SavePassword and SSHSavePassword false
    saved.SaveToRegistry("scott@ORCL");
    const std::string section = SectionText(ReadWholeFile(RegistryFilePath()), OraList + "\\scott@ORCL");
    // With SavePassword false, Password is written empty, yet PasswordEncrypted is still -1.
    EXPECT_NE(section.find("Save Password=0\r\nPasswordEncrypted=-1\r\nPassword=\r\nUseUnicode=0\r\n"),
              std::string::npos)
        << section;
    EXPECT_NE(section.find("SSHPasswordEncrypted=-1\r\nSSHPassword=\r\n"), std::string::npos) << section;
    // Oracle writes Username before Protocol and ends with Mode, unlike the PostgreSQL order
    // checked above.
    EXPECT_NE(section.find("Username=scott\r\nProtocol=TCP/IP Connect\r\nServer=ora.example.org\r\n"
                           "Port=1522\r\nDatabase=ORCL\r\nMode=sysdba\r\n"),
              std::string::npos)
        << section;

    TOracleDBLogonOption loaded;
    loaded.LoadFromRegistry("scott@ORCL");
    EXPECT_EQ(loaded.Password, "");
    EXPECT_EQ(loaded.SSHOption.SSHPassword, "");
    EXPECT_EQ(loaded.UseUnicode, "False");
    EXPECT_EQ(loaded.Mode, "sysdba");
    EXPECT_EQ(loaded.Port, "1522");

    TOracleDBLogonOption noSsh = FullOracle();
    noSsh.UseSSH = false;
    noSsh.SaveToRegistry("plain");
    const std::string plain = SectionText(ReadWholeFile(RegistryFilePath()), OraList + "\\plain");
    EXPECT_NE(plain.find("UseSSH=0\r\n"), std::string::npos) << plain;
    // The search starts just past the name "UseSSH", so any later "SSH" would mean the SSH block
    // was written even though the tunnel is off.
    EXPECT_EQ(plain.find("SSH", plain.find("UseSSH") + 6), std::string::npos) << plain;

    // SSH values stored earlier are not read while UseSSH is off.
    WriteRegString(OraList + "\\plain", "SSHHost", "stale");
    TOracleDBLogonOption reread;
    reread.LoadFromRegistry("plain");
    EXPECT_FALSE(reread.UseSSH);
    // The stale host is not read because UseSSH is 0, so SSHHost keeps its empty initial value.
    EXPECT_EQ(reread.SSHOption.SSHHost, "");
}

TEST_F(LogonOptionStore, RegistryReadsMissingValuesAsFalseAndUnicodeAsZero)
{
    // An entry written by hand (or by an older version) with only some values.
    WriteRegString(PgList + "\\sparse", "Server", "h");
    // The password is stored without a PasswordEncrypted value.
    WriteRegString(PgList + "\\sparse", "Password", "plain-text");
    TPostgresDBLogonOption o;
    // Both flags start true, which shows that missing values are read as false and not left
    // unchanged.
    o.SavePassword = true;
    o.UseSSH = true;
    o.LoadFromRegistry("sparse");
    // A missing UseUnicode becomes "0" here, while the ini reader gives "False".
    EXPECT_EQ(o.UseUnicode, "0");
    EXPECT_FALSE(o.SavePassword);
    EXPECT_FALSE(o.UseSSH);
    EXPECT_FALSE(o.PasswordEncrypted);
    EXPECT_EQ(o.Password, "plain-text"); // not obfuscated, so taken as it is
    EXPECT_EQ(o.Server, "h");

    // A value that is not hexadecimal while marked obfuscated.
    WriteRegString(PgList + "\\sparse", "PasswordEncrypted", "-1");
    try {
        o.LoadFromRegistry("sparse");
        ADD_FAILURE() << "a non-hex password was accepted";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "Error: not a Hex String");
    }
}

TEST_F(LogonOptionStore, RegistryEntryThatDoesNotExistChangesNothing)
{
    TPostgresDBLogonOption o = FullPostgres();
    // No entry by that name: every field keeps its prior value and none is reset to a default.
    o.LoadFromRegistry("never saved");
    ExpectSameSettings(o, FullPostgres());
}

TEST_F(LogonOptionStore, RegistryRefusesANonNumericPostgresPortBeforeWriting)
{
    TPostgresDBLogonOption o = FullPostgres();
    o.Port = "abc";
    // The bad port throws before anything is written. The empty name list afterwards shows that no
    // subkey was created.
    EXPECT_THROW(o.SaveToRegistry("bad"), EConvertError);
    TStringList names;
    o.GetSavedConnectionNames(names);
    EXPECT_EQ(names.Count(), 0);
}

TEST_F(LogonOptionStore, SavedConnectionNamesRestoreBackslashesAndSkipLastTime)
{
    TPostgresDBLogonOption o = FullPostgres();
    // A backslash in the name would split the key, so it is stored as "//", as the next line
    // checks.
    o.SaveToRegistry("me@host\\inst:5432:db");
    EXPECT_NE(ReadWholeFile(RegistryFilePath()).find("[" + PgList + "\\me@host//inst:5432:db]"), std::string::npos);
    // The LastTime subkey must not be reported as a connection name.
    WriteRegString(PgList + "\\LastTime", "x", "1");
    // The older "_$slash$_" spelling is also decoded back to a backslash.
    WriteRegString(PgList + "\\old_$slash$_style", "Server", "s");
    // This writes a value on the list key, not a subkey, so it adds no name.
    o.SetLastServer("me@host\\inst:5432:db", "Source");
    // An entry under the Oracle key must not show up among the PostgreSQL names.
    WriteRegString(OraList + "\\other kind", "Server", "s");

    TStringList names;
    names.Add("left over");
    o.GetSavedConnectionNames(names);
    // "left over" is gone, so the list is cleared before it is filled.
    EXPECT_EQ(names.Items(), (std::vector<std::string>{"me@host\\inst:5432:db", "old\\style"}));

    TPostgresDBLogonOption loaded;
    // The decoded name finds the entry that was saved under the "//" spelling.
    loaded.LoadFromRegistry(names[0]);
    EXPECT_EQ(loaded.Database, "warehouse");
}

TEST_F(LogonOptionStore, LastServerIsKeptPerRole)
{
    TOracleDBLogonOption o;
    EXPECT_EQ(o.GetLastServer("Source"), "");
    // Role "Source" is stored as LastSourceServer, and an empty role as plain LastServer (see the
    // values checked below).
    o.SetLastServer("scott@SRC", "Source");
    o.SetLastServer("scott@DST", "Dest");
    o.SetLastServer("scott@ONE", "");
    EXPECT_EQ(o.GetLastServer("Source"), "scott@SRC");
    EXPECT_EQ(o.GetLastServer("Dest"), "scott@DST");
    EXPECT_EQ(o.GetLastServer(""), "scott@ONE");
    const TStringList values = RegReadValues(OraList);
    EXPECT_EQ(values.Values("LastSourceServer"), "scott@SRC");
    EXPECT_EQ(values.Values("LastServer"), "scott@ONE");
    // Last servers are kept under each kind's own key, so the Oracle values are invisible here.
    EXPECT_EQ(TPostgresDBLogonOption().GetLastServer("Source"), "");
}

TEST_F(LogonOptionStore, IniSaveWritesKeysInOrderWithPasswordsAlwaysObfuscated)
{
    const std::string file = Home.Dir().File("session.uld");
    TOracleDBLogonOption saved = FullOracle(); // SavePassword false: the ini still gets it
    saved.SaveToIni(file, "SourceDB");
    // Saving a second section into the same file keeps the first one.
    FullPostgres().SaveToIni(file, "TargetDB");

    const std::string text = ReadWholeFile(file);
    // Ini order differs from the registry: booleans are 1/0, PasswordEncrypted is always 1, the
    // password is written even when not saved, and DBType follows UseSSH.
    EXPECT_EQ(SectionText(text, "SourceDB"), "SavePassword=0\r\n"
                                             "PasswordEncrypted=1\r\n"
                                             "Password=" +
                                                 TPasswordCipher::Encrypt("tiger") +
                                                 "\r\n"
                                                 "UseUnicode=0\r\n"
                                                 "UseSSH=1\r\n"
                                                 "DBType=Oracle\r\n"
                                                 "SSHHost=jump\r\n"
                                                 "SSHPort=22\r\n"
                                                 "SSHUserName=me\r\n"
                                                 "SSHSavePassword=0\r\n"
                                                 "SSHPasswordEncrypted=1\r\n"
                                                 "SSHPassword=" +
                                                 TPasswordCipher::Encrypt("pw2") +
                                                 "\r\n"
                                                 "Username=scott\r\n"
                                                 "Protocol=TCP/IP Connect\r\n"
                                                 "Server=ora.example.org\r\n"
                                                 "Port=1522\r\n"
                                                 "Database=ORCL\r\n"
                                                 "Mode=sysdba\r\n");
    const std::string target = SectionText(text, "TargetDB");
    EXPECT_TRUE(target.starts_with("SavePassword=1\r\nPasswordEncrypted=1\r\nPassword=" +
                                   TPasswordCipher::Encrypt("s3cr\xC3\xA9t") + "\r\nUseUnicode=1\r\n"))
        << target;
    EXPECT_NE(text.find("DBType=PostgreSQL\r\n"), std::string::npos);
    EXPECT_NE(text.find("Server=db.example.org\r\nPort=6543\r\nUsername=loader\r\nDatabase=warehouse\r\n"),
              std::string::npos);
    EXPECT_EQ(text.find("tiger"), std::string::npos);
    // Both the ini file and the registry file are left readable by their owner only.
    EXPECT_EQ(FileMode(file), 0600u);

    TOracleDBLogonOption ora;
    ora.LoadFromIni(file, "SourceDB");
    EXPECT_EQ(ora.Password, "tiger");
    EXPECT_TRUE(ora.PasswordEncrypted);
    // A stored 0 reads back as the string "False".
    EXPECT_EQ(ora.UseUnicode, "False");
    EXPECT_EQ(ora.SSHOption.SSHPassword, "pw2");
    EXPECT_EQ(ora.Protocol, "TCP/IP Connect");
    EXPECT_EQ(ora.Database, "ORCL");
    TPostgresDBLogonOption pg;
    pg.LoadFromIni(file, "TargetDB");
    ExpectSameSettings(pg, FullPostgres());
}

TEST_F(LogonOptionStore, IniSaveNarrowsAnExistingReadableFile)
{
    const std::string file = Home.Dir().File("shared.uls");
    // 0644 makes the file readable by others before the save runs.
    WriteWholeFile(file, "[Session]\r\nKind=1\r\n");
    ::chmod(file.c_str(), 0644);
    FullPostgres().SaveToIni(file, "TargetDB");
    EXPECT_EQ(FileMode(file), 0600u);
    // The save narrows the mode to 0600 and keeps the unrelated section.
    EXPECT_NE(ReadWholeFile(file).find("[Session]\r\nKind=1\r\n"), std::string::npos);
}

TEST_F(LogonOptionStore, IniReadDefaults)
{
    const std::string file = Home.Dir().File("defaults.ini");
    // LF-only lines are read too, though the writers emit CRLF.
    WriteWholeFile(file, "[Ora]\nUseSSH=1\n[Pg]\nPassword=typed-in\nUseUnicode=1\n");
    TOracleDBLogonOption ora;
    ora.LoadFromIni(file, "Ora");
    // Defaults for absent keys: Oracle port 1521, SSH port 22 and an empty Protocol.
    EXPECT_EQ(ora.Port, "1521");
    EXPECT_EQ(ora.UseUnicode, "False");
    EXPECT_EQ(ora.SSHOption.SSHPort, 22);
    EXPECT_EQ(ora.Protocol, "");
    TPostgresDBLogonOption pg;
    pg.LoadFromIni(file, "Pg");
    EXPECT_EQ(pg.Port, "5432");
    // PostgreSQL defaults to port 5432, and a stored 1 reads as "True".
    EXPECT_EQ(pg.UseUnicode, "True");
    EXPECT_EQ(pg.Password, "typed-in"); // PasswordEncrypted missing: plain
    EXPECT_FALSE(pg.UseSSH);

    // A missing file reads as empty, like a missing section.
    TPostgresDBLogonOption none;
    // A file that does not exist yields the same defaults, with no error.
    none.LoadFromIni(Home.Dir().File("absent.ini"), "Pg");
    EXPECT_EQ(none.Port, "5432");
    EXPECT_EQ(none.UseUnicode, "False");
}

TEST_F(LogonOptionStore, IniFileNamesAreExpanded)
{
    const auto old = std::filesystem::current_path();
    // The working directory moves into the home so the relative names resolve there. It is
    // restored before the checks run.
    std::filesystem::current_path(Home.Dir().Path());
    FullPostgres().SaveToIni("relative.ini", "TargetDB");
    TPostgresDBLogonOption pg;
    pg.LoadFromIni("./relative.ini", "TargetDB");
    std::filesystem::current_path(old);
    EXPECT_TRUE(std::filesystem::exists(Home.Dir().File("relative.ini")));
    EXPECT_EQ(pg.Database, "warehouse");
}

TEST_F(LogonOptionStore, MissingPasswordsComeFromTheirFileOrTheEnvironment)
{
    const std::string ssh = Home.Dir().File("ssh.pw");
    // The trailing CRLF is stripped when the file is read; the expected SSH password has none.
    WriteWholeFile(ssh, "tunnel secret\r\n");
    ::chmod(ssh.c_str(), 0600);
    TStringList params;
    params.Add("ssh_password_file=" + ssh);
    // Each TScopedEnv sets its variable only for this test's scope.
    const TScopedEnv oraEnv("TABRELAY_ORACLE_PASSWORD", "from env");
    const TScopedEnv sshEnv("TABRELAY_SSH_PASSWORD", "ssh from env");

    // Only what is empty is filled; the file comes before the environment.
    TOracleDBLogonOption ora;
    ora.UseSSH = true;
    // The Oracle password has no file parameter, so it comes from the environment; the SSH
    // password's file wins over its variable.
    ora.FillMissingPasswords(params);
    EXPECT_EQ(ora.Password, "from env");
    EXPECT_EQ(ora.SSHOption.SSHPassword, "tunnel secret");
    ora.Password = "given";
    ora.SSHOption.SSHPassword = "given too";
    ora.FillMissingPasswords(params);
    EXPECT_EQ(ora.Password, "given");
    EXPECT_EQ(ora.SSHOption.SSHPassword, "given too");

    // PostgreSQL's own password is libpq's to find; without a tunnel no SSH
    // password is looked for.
    TPostgresDBLogonOption pg;
    pg.UseSSH = true;
    // The PostgreSQL password stays empty even with a tunnel on, since no lookup fills it.
    pg.FillMissingPasswords(TStringList());
    EXPECT_EQ(pg.Password, "");
    EXPECT_EQ(pg.SSHOption.SSHPassword, "ssh from env");
    TPostgresDBLogonOption direct;
    // UseSSH is off, so the SSH password file given in params is ignored.
    direct.FillMissingPasswords(params);
    EXPECT_EQ(direct.SSHOption.SSHPassword, "");

    // A file that is empty or that others can read is refused by name.
    const struct {
        const char* text;
        mode_t mode;
        const char* problem;
    } refused[] = {
        {"secret\n", 0640, " can be read by other users than its owner; make it private (chmod 600 "},
        {"\n", 0600, " is empty; it must hold the password."},
    };
    for (const auto& c : refused) {
        WriteWholeFile(ssh, c.text);
        ::chmod(ssh.c_str(), c.mode);
        TOracleDBLogonOption bad;
        bad.UseSSH = true;
        // Password is given, so only the SSH password file is consulted.
        bad.Password = "given";
        try {
            bad.FillMissingPasswords(params);
            ADD_FAILURE() << c.problem;
        } catch (const EInOutError& e) {
            // rfind at position 0 is a starts-with test on the error text.
            EXPECT_EQ(std::string(e.what()).rfind("ssh_password_file: " + ssh + c.problem, 0), 0u) << e.what();
            // The error must not echo the file's contents.
            EXPECT_EQ(std::string(e.what()).find("secret"), std::string::npos);
        }
    }
}
