#pragma once

#include "util/UStringList.h"

#include <memory>
#include <string>

class TConnection;
class TDBLogonOption;
class TIniFile;
class TSSHConnection;

// Everything needed to log on to one database kind: the connection, the
// kind's connection settings and an SSH tunnel. Logs on unattended from an
// ini section or from command-line parameters; the window adds its dialog.
class TDBLogon {
public:
    // kind: "Oracle", "PostgreSQL" (or "Postgres"). The settings class of the
    // kind must be registered; the registry's error names a missing one.
    explicit TDBLogon(const std::string& dbKind);
    ~TDBLogon();
    TDBLogon(const TDBLogon&) = delete;
    TDBLogon& operator=(const TDBLogon&) = delete;

    const std::string& DBKind() const { return FDBKind; }
    TConnection& Connection() { return *FConnection; }
    TDBLogonOption& GetLogonOption() { return *FLogonOption; }
    TSSHConnection& SSHConnection() { return *FSSHConnection; }

    // Raise "Can not via ini login database " / "Can not via cmd login
    // database " + the database + ". " + the cause; true when connected.
    // params: the command line's, for the passwords the section leaves
    // empty (TDBLogonOption::FillMissingPasswords).
    bool LogonFromIni(const TIniFile& ini, const std::string& section, const TStringList& params = TStringList());
    bool LogonFromCmdParams(const TStringList& params);
    // Logs on with the settings as they are (the logon dialog's): closes
    // what is open, opens the tunnel when they use SSH, connects. Raises the
    // cause alone; a failure leaves nothing open. True when connected.
    bool LogonWithOption();
    // One more connection to the database that `other` is logged on to,
    // through its tunnel when it has one (units that run at the same time
    // each work on their own). Raises what failed and what to do.
    void ConnectBeside(TDBLogon& other);

    // Checks the connection with the kind's current-time query and opens it
    // again when that fails; a failure to open is shown to the user. True
    // when connected afterwards.
    bool EnsureConnected();

    // The settings' display name of the database, also behind a tunnel,
    // where the connection itself names only the tunnel's local end.
    std::string GetConnectionName() const;
    // Closes the database connection, then the tunnel.
    void Disconnect();
    bool IsConnected() const;

private:
    void ApplySettings();
    // Opens the tunnel when the settings use SSH, then the connection; a
    // failure raises prefix (+ tunnelPrefix for the tunnel's) + its cause.
    bool Open(const std::string& prefix, const std::string& tunnelPrefix);
    // Opens the tunnel and points the connection at its local end.
    void ConnectTunnel();

    std::string FDBKind;
    std::unique_ptr<TConnection> FConnection;
    std::unique_ptr<TSSHConnection> FSSHConnection;
    std::unique_ptr<TDBLogonOption> FLogonOption;
    // GetConnectionName of the settings while a tunnel is in use.
    std::string FNameBehindTunnel;
};
