#pragma once

#include "db/UDBLogonOption.h"

#include <string>
#include <string_view>

// Oracle logon settings: through the Oracle client with a tnsnames alias
// ("OCI Connect") or directly to host, port and SID ("TCP/IP Connect").
// Also answers questions about the local Oracle client, which is found
// through the environment variables ORACLE_HOME and TNS_ADMIN.
class TOracleDBLogonOption : public TDBLogonOption {
public:
    static constexpr const char* OciConnect = "OCI Connect";
    static constexpr const char* TcpIpConnect = "TCP/IP Connect";

    std::string Username;
    std::string Protocol; // OciConnect or TcpIpConnect
    std::string Server;   // host name
    std::string Port;
    // A tnsnames alias for OCI Connect; the SID or service name otherwise.
    std::string Database;
    std::string Mode; // "normal", "sysdba" or "sysoper"

    std::string ClassName() const override { return "TOracleDBLogonOption"; }

    bool Validate() override;
    void LoadFromCmdParams(const TStringList& params) override;
    // Also the database's password: "oracle_password_file", else
    // TABRELAY_ORACLE_PASSWORD.
    void FillMissingPasswords(const TStringList& params) override;
    void LoadFromConnection(const TConnection& connection) override;
    void ApplyToConnection(TConnection& connection) const override;
    std::string GetDBType() const override { return "Oracle"; }

    // Empty when the variable is unset.
    static std::string GetOracleHome();
    static std::string GetTnsAdmin();
    // Whether $ORACLE_HOME/bin/sqlldr exists.
    static bool SqlLoaderExists();
    // The tnsnames.ora in use: in TNS_ADMIN, else under the Oracle home in
    // network/admin, else in net80/admin; empty when there is none.
    static std::string GetTnsNamesFile();
    // Replaces the list's content with the aliases of that file; any error
    // ends the scan with what was found.
    static void GetTnsNames(TStringList& list);
    // The aliases defined in a tnsnames text.
    static TStringList ParseTnsNames(std::string_view text);

protected:
    std::string CmdParamsWithPassword(const std::string& password) const override;
    void LoadKindFromRegistry(const TStringList& values) override;
    void SaveKindToRegistry(const std::string& key) const override;
    void LoadKindFromIni(const TIniFile& ini, const std::string& section) override;
    void SaveKindToIni(TIniFile& ini, const std::string& section) const override;
};
