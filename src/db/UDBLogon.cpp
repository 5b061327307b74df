/*
 * Logs on to one database, through an SSH tunnel when the settings ask for one. The constructor
 * gets the connection and the kind's settings from the object factory and lets the settings
 * prepare the connection. Each logon path loads settings, copies them onto the connection and the
 * tunnel (ApplySettings), connects and then calls AfterConnect. ConnectBeside copies another
 * logon's connection settings instead, reusing its tunnel's local end. FNameBehindTunnel keeps the
 * real server's display name while the connection points at 127.0.0.1.
 */
#include "db/UDBLogon.h"

#include "dac/UConnection.h"
#include "dac/UQuery.h"
#include "db/UDBHelper.h"
#include "db/UDBLogonOption.h"
#include "db/UDBObjectFactory.h"
#include "db/USSHConnection.h"
#include "log/UMessageBox.h"
#include "util/UExceptions.h"
#include "util/UStrUtils.h"

TDBLogon::TDBLogon(const std::string& dbKind)
    : FDBKind(dbKind), FConnection(TDBObjectFactory::NewConnection(dbKind)),
      FSSHConnection(std::make_unique<TSSHConnection>()), FLogonOption(TDBObjectFactory::NewLogonOption(dbKind))
{
    // Runs once, before any settings are applied or any connection is made.
    FLogonOption->PrepareConnection(*FConnection);
}

TDBLogon::~TDBLogon()
{
    // A destructor must not throw, so a failure of either disconnect is swallowed.
    try {
        Disconnect();
    } catch (...) {
        // Closing is best effort when the program ends.
    }
}

void TDBLogon::ApplySettings()
{
    // Cleared so that the name of an earlier tunnel does not outlive it; ConnectTunnel sets it
    // again.
    FNameBehindTunnel.clear();
    FLogonOption->ApplyToConnections(*FConnection, *FSSHConnection);
}

void TDBLogon::ConnectTunnel()
{
    TConnection& c = *FConnection;
    // Read before Server and Port are rewritten below, while they still name the real database.
    FNameBehindTunnel = FLogonOption->GetConnectionName(c);
    // An Oracle connection without a client names its server as
    // host:port:sid; the tunnel must then replace host and port inside it.
    const std::string server = c.Server;
    // The server is taken as direct only with two colons: "db1:1521:ORCL" gives DestPort 1521, or
    // 0 when that part is not a number. Otherwise the connection's own Port is the destination.
    const auto first = server.find(':');
    const auto second = first == std::string::npos ? first : server.find(':', first + 1);
    const bool direct = second != std::string::npos;
    FSSHConnection->DestPort =
        direct ? static_cast<int>(StrToIntDef(server.substr(first + 1, second - first - 1), 0)) : c.Port;
    FSSHConnection->Connect();
    const std::string local = std::to_string(FSSHConnection->LocalPort);
    if (direct) {
        c.Server = "127.0.0.1:" + local + server.substr(second);
    } else {
        c.Server = "127.0.0.1";
        c.Port = FSSHConnection->LocalPort;
    }
}

bool TDBLogon::Open(const std::string& prefix, const std::string& tunnelPrefix)
{
    // The tunnel must be up first, because ConnectTunnel rewrites the Server and Port that Connect
    // then uses.
    if (FLogonOption->UseSSH) {
        try {
            ConnectTunnel();
        } catch (const std::exception& e) {
            throw ETabrelayError(prefix + tunnelPrefix + e.what());
        }
    }
    try {
        FConnection->Connect();
    } catch (const std::exception& e) {
        // Closes any tunnel opened above, so a failed open leaves nothing open.
        FSSHConnection->Disconnect();
        throw ETabrelayError(prefix + e.what());
    }
    FLogonOption->AfterConnect(*FConnection);
    return FConnection->Connected();
}

void TDBLogon::ConnectBeside(TDBLogon& other)
{
    // The copied Server and Port may already point at other's tunnel, so this connection goes
    // through that tunnel without opening its own.
    FConnection->AssignSettings(other.Connection());
    // Copied so that GetConnectionName shows the real database rather than 127.0.0.1.
    FNameBehindTunnel = other.FNameBehindTunnel;
    try {
        FConnection->Connect();
    } catch (const std::exception& e) {
        throw ETabrelayError("Can not open one more connection to the database " + other.GetConnectionName() +
                             " for units that run at the same time: " + e.what() +
                             " Lower [DBImport] ParallelUnits in config.ini, or parallel= on the command line, "
                             "to what the server allows.");
    }
    FLogonOption->AfterConnect(*FConnection);
}

bool TDBLogon::LogonFromIni(const TIniFile& ini, const std::string& section, const TStringList& params)
{
    FLogonOption->LoadFromIni(ini, section);
    FLogonOption->FillMissingPasswords(params);
    ApplySettings();
    // FillMissingPasswords runs after LoadFromIni, so only the passwords the section leaves empty
    // are taken from params.
    return Open("Can not via ini login database " + FConnection->Database + ". ", "At SSH connect: ");
}

bool TDBLogon::LogonWithOption()
{
    // Connecting an open connection does nothing, and a new tunnel would
    // cut the old one under it.
    Disconnect();
    ApplySettings();
    return Open("", "");
}

bool TDBLogon::LogonFromCmdParams(const TStringList& params)
{
    FLogonOption->LoadFromCmdParams(params);
    FLogonOption->FillMissingPasswords(params);
    ApplySettings();
    // Connects directly, without Open's tunnel step, and raises with the cmd prefix.
    try {
        FConnection->Connect();
    } catch (const std::exception& e) {
        throw ETabrelayError("Can not via cmd login database " + FConnection->Database + ". " + e.what());
    }
    FLogonOption->AfterConnect(*FConnection);
    return FConnection->Connected();
}

bool TDBLogon::EnsureConnected()
{
    const std::string probe = NewDBHelper(FDBKind)->GetCurrentTimeSql();
    bool connected = false;
    // An empty probe means the kind has no current-time query, so only the Connected flag is
    // checked.
    if (probe.empty()) {
        connected = FConnection->Connected();
    } else {
        try {
            TQuery q(*FConnection);
            q.SetSQL(probe);
            q.Open();
            connected = true;
        } catch (const std::exception&) {
            // A dropped connection shows here; it is opened again below.
        }
    }
    if (!connected) {
        try {
            // Disconnect comes first because connecting an open connection does nothing.
            FConnection->Disconnect();
            FConnection->Connect();
        } catch (const std::exception& e) {
            // The failure is shown rather than raised; the return value below then reports whether
            // the connection is open.
            ShowMessageBox(e.what());
        }
    }
    return FConnection->Connected();
}

std::string TDBLogon::GetConnectionName() const
{
    // Outside a tunnel the name is built from the live connection's own settings.
    return FNameBehindTunnel.empty() ? FLogonOption->GetConnectionName(*FConnection) : FNameBehindTunnel;
}

void TDBLogon::Disconnect()
{
    // The database is closed while its tunnel still carries it, and the tunnel after that.
    FConnection->Disconnect();
    FSSHConnection->Disconnect();
}

bool TDBLogon::IsConnected() const
{
    return FConnection->Connected();
}
