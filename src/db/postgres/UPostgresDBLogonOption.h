#pragma once

#include "db/UDBLogonOption.h"

#include <string>

// PostgreSQL logon settings. After connecting it aligns the client encoding
// with a UTF8 database.
class TPostgresDBLogonOption : public TDBLogonOption {
public:
    static constexpr int DefaultPort = 5432;

    std::string Username;
    std::string Server;
    std::string Database;
    std::string Port;

    std::string ClassName() const override { return "TPostgresDBLogonOption"; }

    bool Validate() override;
    // Raises EConvertError, before writing anything, when Port is not a number.
    void SaveToRegistry(const std::string& name) override;
    void LoadFromCmdParams(const TStringList& params) override;
    void LoadFromConnection(const TConnection& connection) override;
    // A Port that is not a number connects to 5432.
    void ApplyToConnection(TConnection& connection) const override;
    std::string GetDBType() const override { return "PostgreSQL"; }
    // Logs the encodings at debug level; never raises.
    void AfterConnect(TConnection& connection) override;

protected:
    std::string CmdParamsWithPassword(const std::string& password) const override;
    void LoadKindFromRegistry(const TStringList& values) override;
    void SaveKindToRegistry(const std::string& key) const override;
    void LoadKindFromIni(const TIniFile& ini, const std::string& section) override;
    void SaveKindToIni(TIniFile& ini, const std::string& section) const override;

private:
    int PortNumber() const;
};
