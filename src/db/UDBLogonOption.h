#pragma once

#include "db/ULogonOption.h"
#include "db/USSHConnectionOption.h"

#include <string>

class TConnection;
class TIniFile;
class TSSHConnection;

// The settings of a logon to one database kind: Unicode use and the SSH
// tunnel on top of the password, and the kind's own fields in the classes
// of each kind. The stores write the common values first, then the kind's.
class TDBLogonOption : public TLogonOption {
public:
    // A boolean text: "True"/"False", or "0" when read from a store entry
    // that never held it. Compared with "true" ignoring case.
    std::string UseUnicode;
    bool UseSSH = false;
    TSSHConnectionOption SSHOption;

    std::string ClassName() const override { return "TDBLogonOption"; }

    // "Software\Kestrova\" + kind word + "List" in the per-user store.
    std::string GetRegistryKey() const override;
    // A saved connection is the subkey named by its display name with each
    // "\" written as "//". A subkey that does not exist changes nothing.
    void LoadFromRegistry(const std::string& name) override;
    void SaveToRegistry(const std::string& name) override;
    // Reads through TMyIniFile; a missing file gives the defaults.
    void LoadFromIni(const std::string& fileName, const std::string& section) override;
    // The same from a file already read.
    void LoadFromIni(const TIniFile& ini, const std::string& section);
    // The file holds a password: it is created, or narrowed, to mode 0600.
    void SaveToIni(const std::string& fileName, const std::string& section) override;
    std::string GetDisplayDBType() const override { return GetDBType(); }
    // The password in plain text.
    std::string GetCmdParams() const override { return CmdParamsWithPassword(Password); }
    // GetCmdParams for display: a password shows as "******", whatever
    // characters it holds; without a password the text is GetCmdParams.
    std::string GetMaskedCmdParams() const;
    std::string Describe() const override;

    // Display names of the saved connections of this kind, "\" restored.
    void GetSavedConnectionNames(TStringList& list) const;
    // role: "Source", "Dest" or empty.
    std::string GetLastServer(const std::string& role) const;
    void SetLastServer(const std::string& name, const std::string& role) const;

    virtual void LoadFromConnection(const TConnection& connection) = 0;
    virtual void ApplyToConnection(TConnection& connection) const = 0;
    // "Oracle" or "PostgreSQL".
    virtual std::string GetDBType() const = 0;
    void LoadFromConnections(const TConnection& connection, const TSSHConnection& sshConnection);
    void ApplyToConnections(TConnection& connection, TSSHConnection& sshConnection) const;
    // Fills the passwords that the session and the connection keys left
    // empty, for unattended runs: the SSH password from the key
    // "ssh_password_file" of params, else TABRELAY_SSH_PASSWORD; a kind adds
    // its own. The database's password of PostgreSQL is left to libpq's own
    // sources (PGPASSWORD, PGPASSFILE, ~/.pgpass).
    virtual void FillMissingPasswords(const TStringList& params);
    // Called once when the logon is built.
    virtual void PrepareConnection(TConnection& connection);
    // Called after every successful connect.
    virtual void AfterConnect(TConnection& connection);
    // user@server:port:database, leaving out what is not set.
    std::string GetConnectionName(const TConnection& connection) const;

protected:
    // The kind's own values, after the common ones. values: the name=value
    // lines of the saved connection's subkey.
    virtual void LoadKindFromRegistry(const TStringList& values) = 0;
    virtual void SaveKindToRegistry(const std::string& key) const = 0;
    virtual void LoadKindFromIni(const TIniFile& ini, const std::string& section) = 0;
    virtual void SaveKindToIni(TIniFile& ini, const std::string& section) const = 0;
    // The kind's parameters of GetCmdParams with `password` as the password's value.
    virtual std::string CmdParamsWithPassword(const std::string& password) const = 0;
    // " name=\"value\"": one parameter of GetCmdParams.
    static std::string CmdParam(const std::string& name, const std::string& value);
    // The trimmed value of the first name, or of the second when that is empty.
    static std::string CmdValue(const TStringList& params, const std::string& name, const std::string& bareName);
    // The password in the file that params names under fileKey (refused
    // unless private), else the environment variable's; empty without both.
    static std::string PasswordFrom(const TStringList& params, const std::string& fileKey, const char* variable);

private:
    std::string SubKey(const std::string& name) const;
};
