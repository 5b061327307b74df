/*
 * PostgreSQL logon settings, carried between the command line, the registry, an INI file and a
 * live connection, plus a check that the required fields are filled. Port is kept as text and
 * converted only where it is used: PortNumber raises on bad text, ApplyToConnection falls back to
 * the default port, and a registry load turns it back into digits. After a connection opens,
 * AfterConnect logs the encodings and, for a UTF8 database, switches the client encoding to match
 * it.
 */
#include "db/postgres/UPostgresDBLogonOption.h"

#include "dac/UConnection.h"
#include "dac/UQuery.h"
#include "log/ULog.h"
#include "settings/UIniFile.h"
#include "settings/URegistry.h"
#include "util/UExceptions.h"
#include "util/UStrUtils.h"

#include <cstdlib>
#include <limits>

namespace {

// The language the process runs in, as the locale variables name it.
std::string SystemLanguage()
{
    // Checked in the usual precedence of the locale variables; an empty value is skipped like an
    // unset one.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        if (v && *v)
            return v;
    }
    // "C" when none is set; the result is used only in the log text.
    return "C";
}

// The first column of the first row, or empty text.
std::string FirstValue(TQuery& query)
{
    query.Open();
    // Opens the query itself, so the caller sets the SQL and parameters first.
    return query.Eof() ? std::string() : query.Fields(0).AsString();
}

} // namespace

bool TPostgresDBLogonOption::Validate()
{
    // The checks stop at the first empty field, so ErrorMessage names one missing field; Database
    // may be left empty.
    if (Username.empty())
        ErrorMessage = "Please enter Username.";
    else if (Password.empty())
        ErrorMessage = "Please enter Password.";
    else if (Server.empty())
        ErrorMessage = "Please enter Server (hostname or ip).";
    else if (Port.empty())
        ErrorMessage = "Please enter Port.";
    else
        return true;
    return false;
}

int TPostgresDBLogonOption::PortNumber() const
{
    // The parsed value may be wider than int; the range test rejects text such as "99999999999"
    // that would not fit.
    const auto port = TryStrToInt(Port);
    if (!port || *port < std::numeric_limits<int>::min() || *port > std::numeric_limits<int>::max())
        throw EConvertError("'" + Port + "' is not a valid integer value");
    return static_cast<int>(*port);
}

void TPostgresDBLogonOption::SaveToRegistry(const std::string& name)
{
    // Checked first so that a bad port leaves no half-written entry.
    (void)PortNumber();
    TDBLogonOption::SaveToRegistry(name);
}

void TPostgresDBLogonOption::LoadFromCmdParams(const TStringList& params)
{
    // Each value is looked up under a postgres_ name and a plain name; CmdValue is given both.
    Username = CmdValue(params, "postgres_username", "username");
    Password = CmdValue(params, "postgres_password", "password");
    Database = CmdValue(params, "postgres_database", "database");
    Server = CmdValue(params, "postgres_server", "server");
    Port = CmdValue(params, "postgres_port", "port");
    // Lower-cased so that "TRUE" and "true" are stored alike.
    UseUnicode = LowerCase(CmdValue(params, "postgres_unicode", "unicode"));
}

std::string TPostgresDBLogonOption::CmdParamsWithPassword(const std::string& password) const
{
    // Written with the postgres_ names so that LoadFromCmdParams reads them back; the password is
    // the one passed in, not the Password field.
    return CmdParam("postgres_username", Username) + CmdParam("postgres_password", password) +
           CmdParam("postgres_server", Server) + CmdParam("postgres_database", Database) +
           CmdParam("postgres_port", Port) + CmdParam("postgres_unicode", UseUnicode);
}

void TPostgresDBLogonOption::ApplyToConnection(TConnection& connection) const
{
    connection.Username = Username;
    connection.Password = Password;
    connection.Server = Server;
    connection.Database = Database;
    const auto port = TryStrToInt(Port);
    // Negative or unparsable text falls back to DefaultPort: "abc" and "-1" both give 5432, while
    // "5433" gives 5433.
    connection.Port =
        port && *port >= 0 && *port <= std::numeric_limits<int>::max() ? static_cast<int>(*port) : DefaultPort;
    // UseUnicode is handed on as text, unchanged.
    connection.SpecificOptions.SetValue("UseUnicode", UseUnicode);
}

void TPostgresDBLogonOption::LoadFromConnection(const TConnection& connection)
{
    Username = connection.Username;
    Password = connection.Password;
    Server = connection.Server;
    Database = connection.Database;
    // Always digits, so loading from a connection replaces a bad Port text with the connection's
    // number.
    Port = std::to_string(connection.Port);
    UseUnicode = connection.SpecificOptions.Values("UseUnicode");
}

void TPostgresDBLogonOption::AfterConnect(TConnection& connection)
{
    try {
        // Nothing to inspect on a closed connection.
        if (!connection.Connected())
            return;
        TLogger& log = TLog::Global();
        std::string serverEncoding;
        // A failed encoding lookup leaves the server encoding empty, which skips the switch below.
        try {
            TQuery query(connection);
            query.SetSQL("SELECT pg_encoding_to_char(encoding) FROM pg_database WHERE datname = :db");
            query.ParamByName("db").SetString(connection.Database);
            // A database with no matching row also gives an empty text.
            serverEncoding = FirstValue(query);
        } catch (const std::exception&) {
            serverEncoding.clear();
        }
        log.Debug("server encoding " + serverEncoding + ".");
        TQuery show(connection);
        show.SetSQL("SHOW CLIENT_ENCODING");
        // Not guarded on its own: a failure here ends the whole method through the outer catch, so
        // no switch is tried.
        const std::string clientEncoding = FirstValue(show);
        log.Debug("client encoding " + clientEncoding + ".");
        log.Debug("system language " + SystemLanguage() + ".");
        log.Debug("use unicode " + UseUnicode + ".");
        // Only a UTF8 server is aligned; e.g. server UTF8 with client LATIN1 runs "set
        // client_encoding to UTF8", while matching encodings or another server encoding change
        // nothing.
        if (serverEncoding == "UTF8" && clientEncoding != serverEncoding) {
            const std::string change = "set client_encoding from " + clientEncoding + " to " + serverEncoding;
            try {
                // A failed switch is only logged and not raised.
                connection.ExecSQL("set client_encoding to " + serverEncoding);
                log.Debug(change + ", ok.");
            } catch (const std::exception&) {
                log.Debug(change + ", failed.");
            }
        }
    } catch (...) {
        // The encoding steps only help; a logon never fails because of them.
    }
}

void TPostgresDBLogonOption::LoadKindFromRegistry(const TStringList& values)
{
    Server = values.Values("Server");
    // A missing or non-numeric stored port becomes 5432, so Port holds digits after a registry
    // load.
    Port = std::to_string(StrToIntDef(values.Values("Port"), DefaultPort));
    Username = values.Values("Username");
    Database = values.Values("Database");
}

void TPostgresDBLogonOption::SaveKindToRegistry(const std::string& key) const
{
    WriteRegString(key, "Server", Server);
    // PortNumber raises on bad text; SaveToRegistry has already checked the port before this
    // write.
    WriteRegString(key, "Port", std::to_string(PortNumber()));
    WriteRegString(key, "Username", Username);
    WriteRegString(key, "Database", Database);
}

void TPostgresDBLogonOption::LoadKindFromIni(const TIniFile& ini, const std::string& section)
{
    Server = ini.ReadString(section, "Server", "");
    // An absent Port key gives "5432"; an existing one is taken as written, without a check.
    Port = ini.ReadString(section, "Port", "5432");
    Username = ini.ReadString(section, "Username", "");
    Database = ini.ReadString(section, "Database", "");
}

void TPostgresDBLogonOption::SaveKindToIni(TIniFile& ini, const std::string& section) const
{
    ini.WriteString(section, "Server", Server);
    // Port is written as text without a check, unlike the registry save.
    ini.WriteString(section, "Port", Port);
    ini.WriteString(section, "Username", Username);
    ini.WriteString(section, "Database", Database);
}
