/*
 * Holds Oracle logon settings (username, password, database, protocol with server and port,
 * connect mode and a Unicode flag) and moves them between command parameters, a connection,
 * registry values and an INI section. ApplyToConnection and LoadFromConnection translate between
 * these fields and a connection whose Server is either a bare alias or host:port:sid. Static
 * helpers find the Oracle home, the SQL*Loader binary and tnsnames.ora through environment
 * variables, and ParseTnsNames pulls the alias names out of that file's text.
 */
#include "db/oracle/UOracleDBLogonOption.h"

#include "dac/UConnection.h"
#include "settings/UIniFile.h"
#include "settings/URegistry.h"
#include "util/UStrUtils.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string EnvValue(const char* name)
{
    // An unset variable and one set to an empty value both give an empty string.
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

bool IsFile(const std::string& path)
{
    std::error_code ec;
    // The error_code overload turns a missing path or an access error into false instead of an
    // exception.
    return std::filesystem::is_regular_file(path, ec);
}

std::size_t CountColons(const std::string& s)
{
    return static_cast<std::size_t>(std::count(s.begin(), s.end(), ':'));
}

bool IsIdentStart(unsigned char c)
{
    // Bytes of 0x80 and above count as letters, so multibyte UTF-8 characters stay inside one
    // identifier token.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80;
}

bool IsDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

bool TOracleDBLogonOption::Validate()
{
    // The first empty field in this order sets ErrorMessage and the result is false.
    if (Username.empty())
        ErrorMessage = "Please enter Username.";
    else if (Password.empty())
        ErrorMessage = "Please enter Password.";
    else if (Database.empty())
        ErrorMessage = "Please input Database";
    else
        return true;
    return false;
}

void TOracleDBLogonOption::FillMissingPasswords(const TStringList& params)
{
    // Only an empty password is filled, from the Oracle file parameter or environment variable,
    // before the base class fills the rest.
    if (Password.empty())
        Password = PasswordFrom(params, "oracle_password_file", "TABRELAY_ORACLE_PASSWORD");
    TDBLogonOption::FillMissingPasswords(params);
}

void TOracleDBLogonOption::LoadFromCmdParams(const TStringList& params)
{
    Username = CmdValue(params, "oracle_username", "username");
    Password = CmdValue(params, "oracle_password", "password");
    // host:port:sid stays whole here; ApplyToConnection recognises it.
    Database = CmdValue(params, "oracle_database", "database");
    // The Oracle-specific mode is lower-cased but the generic one is only trimmed;
    // ApplyToConnection compares with SameText, so either case works.
    Mode = LowerCase(Trim(params.Values("oracle_mode")));
    if (Mode.empty())
        Mode = Trim(params.Values("mode"));
    UseUnicode = LowerCase(Trim(params.Values("oracle_unicode")));
    if (UseUnicode.empty())
        UseUnicode = Trim(params.Values("unicode"));
    // With neither parameter given the flag is "False", which ApplyToConnection turns into
    // CharLength 0.
    if (UseUnicode.empty())
        UseUnicode = "False";
}

std::string TOracleDBLogonOption::CmdParamsWithPassword(const std::string& password) const
{
    // For OCI the database is the alias itself; for any other protocol it is rebuilt as
    // host:port:sid, e.g. db1, 1521, ORCL gives db1:1521:ORCL.
    const std::string database = Protocol == OciConnect ? Database : Server + ":" + Port + ":" + Database;
    return CmdParam("oracle_username", Username) + CmdParam("oracle_password", password) +
           CmdParam("oracle_database", database) + CmdParam("oracle_mode", Mode) +
           CmdParam("oracle_unicode", UseUnicode);
}

void TOracleDBLogonOption::ApplyToConnection(TConnection& connection) const
{
    connection.Username = Username;
    connection.Password = Password;
    // Two or more colons, as in db1:1521:ORCL, mean Database already holds the full address and is
    // used as it stands.
    if (CountColons(Database) < 2)
        connection.Server = Protocol == OciConnect ? Database : Server + ":" + Port + ":" + Database;
    else
        connection.Server = Database; // host:port:sid from a command line
    TStringList& options = connection.SpecificOptions;
    // The decision rests on the resulting Server, so any host:port:sid form connects directly,
    // even when host or port is empty, e.g. ":1521:ORCL".
    if (CountColons(connection.Server) > 1) {
        options.SetValue("Direct", "True");
    } else {
        // A direct logon applied earlier to the same connection must not
        // turn this alias into a host.
        const int i = options.IndexOfName("Direct");
        if (i >= 0)
            options.Delete(i);
    }
    options.SetValue("UseUnicode", UseUnicode);
    // CharLength is "1" only for "true" in any letter case; every other value, an empty one
    // included, gives "0".
    options.SetValue("CharLength", LowerCase(UseUnicode) == "true" ? "1" : "0");
    // The mode is matched ignoring case; anything else, empty included, becomes cmNormal.
    const std::string mode = SameText(Mode, "sysdba")    ? "cmSysDBA"
                             : SameText(Mode, "sysoper") ? "cmSysOper"
                                                         : "cmNormal";
    options.SetValue("ConnectMode", mode);
}

void TOracleDBLogonOption::LoadFromConnection(const TConnection& connection)
{
    Username = connection.Username;
    Password = connection.Password;
    const std::string& server = connection.Server;
    const auto first = server.find(':');
    // This reverses ApplyToConnection: a Server with no colon is an OCI alias.
    if (first == std::string::npos) {
        Protocol = OciConnect;
        Database = server;
        Server.clear();
        Port.clear();
    } else {
        Protocol = TcpIpConnect;
        Server = server.substr(0, first);
        const auto second = server.find(':', first + 1);
        if (second == std::string::npos) {
            // "db1:1521" gives port 1521 and an empty database.
            Port = server.substr(first + 1);
            Database.clear();
        } else {
            Port = server.substr(first + 1, second - first - 1);
            // "db1:1521:ORCL" gives db1, 1521 and ORCL; any further colons stay in Database.
            Database = server.substr(second + 1);
        }
    }
    const std::string mode = connection.SpecificOptions.Values("ConnectMode");
    // A missing or unknown ConnectMode reads back as "normal", while UseUnicode is copied as
    // stored and may be empty.
    Mode = mode == "cmSysDBA" ? "sysdba" : mode == "cmSysOper" ? "sysoper" : "normal";
    UseUnicode = connection.SpecificOptions.Values("UseUnicode");
}

void TOracleDBLogonOption::LoadKindFromRegistry(const TStringList& values)
{
    // Password and UseUnicode are neither read here nor written by SaveKindToRegistry, so they
    // keep whatever they held; both methods use the same six keys.
    Username = values.Values("Username");
    Protocol = values.Values("Protocol");
    Server = values.Values("Server");
    Port = values.Values("Port");
    Database = values.Values("Database");
    Mode = values.Values("Mode");
}

void TOracleDBLogonOption::SaveKindToRegistry(const std::string& key) const
{
    WriteRegString(key, "Username", Username);
    WriteRegString(key, "Protocol", Protocol);
    WriteRegString(key, "Server", Server);
    WriteRegString(key, "Port", Port);
    WriteRegString(key, "Database", Database);
    WriteRegString(key, "Mode", Mode);
}

void TOracleDBLogonOption::LoadKindFromIni(const TIniFile& ini, const std::string& section)
{
    Username = ini.ReadString(section, "Username", "");
    Protocol = ini.ReadString(section, "Protocol", "");
    Server = ini.ReadString(section, "Server", "");
    // A missing Port key gives 1521 here, unlike the registry path.
    Port = ini.ReadString(section, "Port", "1521");
    Database = ini.ReadString(section, "Database", "");
    Mode = ini.ReadString(section, "Mode", "");
}

void TOracleDBLogonOption::SaveKindToIni(TIniFile& ini, const std::string& section) const
{
    // These are the same six keys LoadKindFromIni reads, with no password.
    ini.WriteString(section, "Username", Username);
    ini.WriteString(section, "Protocol", Protocol);
    ini.WriteString(section, "Server", Server);
    ini.WriteString(section, "Port", Port);
    ini.WriteString(section, "Database", Database);
    ini.WriteString(section, "Mode", Mode);
}

std::string TOracleDBLogonOption::GetOracleHome()
{
    return EnvValue("ORACLE_HOME");
}

std::string TOracleDBLogonOption::GetTnsAdmin()
{
    return EnvValue("TNS_ADMIN");
}

bool TOracleDBLogonOption::SqlLoaderExists()
{
    const std::string home = GetOracleHome();
    // Only a regular file at $ORACLE_HOME/bin/sqlldr is checked; PATH is not searched, and whether
    // the file can run is not tested.
    return !home.empty() && IsFile(home + "/bin/sqlldr");
}

std::string TOracleDBLogonOption::GetTnsNamesFile()
{
    // TNS_ADMIN counts without an Oracle home: client-only installations
    // often set just that.
    const std::string tnsAdmin = GetTnsAdmin();
    if (!tnsAdmin.empty()) {
        // A slash is added only when missing, so /opt/tns and /opt/tns/ both give
        // /opt/tns/tnsnames.ora.
        const std::string path = tnsAdmin + (tnsAdmin.ends_with('/') ? "" : "/") + "tnsnames.ora";
        if (IsFile(path))
            return path;
    }
    std::string home = GetOracleHome();
    if (home.empty())
        return "";
    // One trailing slash is removed because the subdirectory strings below begin with "/".
    if (home.ends_with('/'))
        home.pop_back();
    // network/admin is tried before net80/admin, and the first file that exists wins.
    for (const char* sub : {"/network/admin/", "/net80/admin/"}) {
        const std::string path = home + sub + "tnsnames.ora";
        if (IsFile(path))
            return path;
    }
    return "";
}

void TOracleDBLogonOption::GetTnsNames(TStringList& list)
{
    // Cleared first, so every early return and every caught exception leaves the list empty.
    list.Clear();
    try {
        const std::string path = GetTnsNamesFile();
        if (path.empty())
            return;
        std::ifstream in(path, std::ios::binary);
        if (!in)
            return;
        std::ostringstream text;
        text << in.rdbuf();
        list = ParseTnsNames(text.str());
    } catch (const std::exception&) {
        // An unreadable file lists what was found so far: nothing.
    }
}

TStringList TOracleDBLogonOption::ParseTnsNames(std::string_view text)
{
    TStringList lines;
    lines.SetText(text);
    std::string body;
    for (const std::string& line : lines.Items()) {
        // Only lines whose first non-blank character is # are dropped; a # after other text stays
        // and is tokenised.
        if (Trim(line).starts_with('#'))
            continue;
        body += line;
        body += '\n';
    }

    // Aliases are what stands at parenthesis depth 0 before each "=".
    TStringList names;
    std::string alias;
    std::string previous;
    int depth = 0;
    std::size_t i = 0;
    while (i < body.size()) {
        const auto c = static_cast<unsigned char>(body[i]);
        // Every byte up to a space, line breaks included, separates tokens, so an alias and its
        // "=" may stand on different lines.
        if (c <= ' ') {
            ++i;
            continue;
        }
        // A token is an identifier run (letters, underscore, high bytes, then digits as well), a
        // run of digits, or one other character.
        const std::size_t start = i++;
        bool word = true;
        bool identifier = false;
        if (IsIdentStart(c)) {
            identifier = true;
            while (i < body.size() &&
                   (IsIdentStart(static_cast<unsigned char>(body[i])) || IsDigit(static_cast<unsigned char>(body[i]))))
                ++i;
        } else if (IsDigit(c)) {
            while (i < body.size() && IsDigit(static_cast<unsigned char>(body[i])))
                ++i;
        } else {
            word = false;
        }
        const std::string token = body.substr(start, i - start);
        if (token == "(") {
            ++depth;
        } else if (token == ")") {
            --depth;
        } else if (depth == 0) {
            // "=" at depth 0 closes the alias being collected; text before the end of the file
            // with no "=" after it is never added.
            if (token == "=") {
                if (!alias.empty())
                    names.Add(alias);
                alias.clear();
            } else if (word || token == "-") {
                // Tracing: "sales.example =" gives sales.example and "my-db =" gives my-db, but
                // "ORCL.WORLD =" gives ORCL, since WORLD after a dot is dropped in any case; the
                // "." itself is not a word and is only kept through `previous`.
                if (previous != ".")
                    alias += token;
                else if (!(identifier && SameText(token, "WORLD")))
                    alias += "." + token;
            }
        }
        // Every non-blank token, symbols included, becomes `previous`, so a dot counts only when
        // it stands right before the word.
        previous = token;
    }
    return names;
}
