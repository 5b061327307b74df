/*
 * Loads a database kind's logon settings from the registry, ini files and command-line parameters,
 * saves them back, and copies them to and from the live connection and SSH connection. The shared
 * fields (passwords, the Unicode flag, SSH settings) are handled here, and each step ends with a
 * kind hook such as LoadKindFromRegistry, SaveKindToIni or ApplyToConnection for the kind's own
 * fields. Savers always encrypt passwords with TPasswordCipher and mark them as encrypted; loaders
 * decrypt only when the stored flag is set. The registry keeps one key per kind with one subkey
 * per saved connection.
 */
#include "db/UDBLogonOption.h"

#include "dac/UConnection.h"
#include "db/UDBKind.h"
#include "db/UPasswordCipher.h"
#include "db/USSHConnection.h"
#include "settings/UIniFile.h"
#include "settings/UMyIniFile.h"
#include "settings/URegistry.h"
#include "util/UFileIO.h"
#include "util/UStrUtils.h"

#include <cstdlib>
#include <limits>

namespace {

// Store values are texts; a missing or non-boolean one reads as false.
bool RegBool(const TStringList& values, std::string_view name)
{
    return StrToBoolDef(values.Values(name), false);
}

int ToInt(std::int64_t v, int def)
{
    // Out-of-range values fall back to def instead of wrapping: 4294967296 read as SSHPort gives
    // 22.
    return v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max() ? def : static_cast<int>(v);
}

std::string Obfuscated(const std::string& password)
{
    // An empty password stays empty instead of becoming cipher text.
    return password.empty() ? std::string() : TPasswordCipher::Encrypt(password);
}

std::string Deobfuscated(const std::string& stored, bool encrypted)
{
    // With the flag off, the stored text is used as the password unchanged.
    return encrypted && !stored.empty() ? TPasswordCipher::Decrypt(stored) : stored;
}

} // namespace

std::string TDBLogonOption::GetRegistryKey() const
{
    // GetDBType "PostgreSQL" ends the key in "PostgresList", and "SQL Server" ends it in
    // "SqlServerList".
    std::string word = ReplaceAll(GetDBType(), "PostgreSQL", "Postgres");
    word = ReplaceAll(word, "SQL Server", "SqlServer");
    return "Software\\Kestrova\\" + word + "List";
}

std::string TDBLogonOption::SubKey(const std::string& name) const
{
    // Backslashes in the connection name become "//" because a backslash would open a nested key;
    // GetSavedConnectionNames turns them back.
    return GetRegistryKey() + "\\" + ReplaceAll(name, "\\", "//");
}

void TDBLogonOption::LoadFromRegistry(const std::string& name)
{
    const TStringList values = RegReadValues(SubKey(name));
    // No values means no saved connection, and every field keeps its current value.
    if (values.Empty())
        return;
    SavePassword = RegBool(values, "Save Password");
    PasswordEncrypted = RegBool(values, "PasswordEncrypted");
    Password = Deobfuscated(values.Values("Password"), PasswordEncrypted);
    // Only a stored UseUnicode value is converted; a missing one gives "0".
    UseUnicode = values.IndexOfName("UseUnicode") >= 0 ? BoolToStr(RegBool(values, "UseUnicode"), true) : "0";
    UseSSH = RegBool(values, "UseSSH");
    // SSH fields are read only when UseSSH is set; otherwise they keep their previous values.
    if (UseSSH) {
        SSHOption.SSHHost = values.Values("SSHHost");
        // A missing or non-numeric port gives 22.
        SSHOption.SSHPort = ToInt(StrToIntDef(values.Values("SSHPort"), 22), 22);
        SSHOption.SSHUserName = values.Values("SSHUserName");
        SSHOption.SSHSavePassword = RegBool(values, "SSHSavePassword");
        SSHOption.SSHPasswordEncrypted = RegBool(values, "SSHPasswordEncrypted");
        SSHOption.SSHPassword = Deobfuscated(values.Values("SSHPassword"), SSHOption.SSHPasswordEncrypted);
    }
    LoadKindFromRegistry(values);
}

void TDBLogonOption::SaveToRegistry(const std::string& name)
{
    const std::string key = SubKey(name);
    WriteRegString(key, "Save Password", BoolToStr(SavePassword));
    // Always true because the password below is either encrypted or empty.
    WriteRegString(key, "PasswordEncrypted", BoolToStr(true));
    // Without SavePassword an empty value is written, which erases any saved password.
    WriteRegString(key, "Password", SavePassword ? Obfuscated(Password) : "");
    WriteRegString(key, "UseUnicode", BoolToStr(StrToBoolDef(UseUnicode, false)));
    WriteRegString(key, "UseSSH", BoolToStr(UseSSH));
    if (UseSSH) {
        WriteRegString(key, "SSHHost", SSHOption.SSHHost);
        WriteRegString(key, "SSHPort", std::to_string(SSHOption.SSHPort));
        WriteRegString(key, "SSHUserName", SSHOption.SSHUserName);
        WriteRegString(key, "SSHSavePassword", BoolToStr(SSHOption.SSHSavePassword));
        WriteRegString(key, "SSHPasswordEncrypted", BoolToStr(true));
        WriteRegString(key, "SSHPassword", SSHOption.SSHSavePassword ? Obfuscated(SSHOption.SSHPassword) : "");
    }
    SaveKindToRegistry(key);
}

void TDBLogonOption::LoadFromIni(const std::string& fileName, const std::string& section)
{
    LoadFromIni(TMyIniFile(TIniFile::ExpandFileName(fileName)), section);
}

void TDBLogonOption::LoadFromIni(const TIniFile& ini, const std::string& section)
{
    SavePassword = ini.ReadBool(section, "SavePassword", false);
    PasswordEncrypted = ini.ReadBool(section, "PasswordEncrypted", false);
    Password = Deobfuscated(ini.ReadString(section, "Password", ""), PasswordEncrypted);
    UseUnicode = BoolToStr(ini.ReadBool(section, "UseUnicode", false), true);
    UseSSH = ini.ReadBool(section, "UseSSH", false);
    if (UseSSH) {
        SSHOption.SSHHost = ini.ReadString(section, "SSHHost", "");
        SSHOption.SSHPort = ToInt(ini.ReadInteger(section, "SSHPort", 22), 22);
        SSHOption.SSHUserName = ini.ReadString(section, "SSHUserName", "");
        SSHOption.SSHSavePassword = ini.ReadBool(section, "SSHSavePassword", false);
        SSHOption.SSHPasswordEncrypted = ini.ReadBool(section, "SSHPasswordEncrypted", false);
        SSHOption.SSHPassword =
            Deobfuscated(ini.ReadString(section, "SSHPassword", ""), SSHOption.SSHPasswordEncrypted);
    }
    LoadKindFromIni(ini, section);
}

void TDBLogonOption::SaveToIni(const std::string& fileName, const std::string& section)
{
    const std::string path = TIniFile::ExpandFileName(fileName);
    TIniFile ini(path);
    // 0600 means read and write for the owner only, since the section holds passwords.
    ini.SetCreateMode(0600);
    ini.WriteBool(section, "SavePassword", SavePassword);
    ini.WriteString(section, "PasswordEncrypted", "1");
    // Unattended runs need the password whatever SavePassword says.
    ini.WriteString(section, "Password", Obfuscated(Password));
    ini.WriteBool(section, "UseUnicode", StrToBoolDef(UseUnicode, false));
    ini.WriteBool(section, "UseSSH", UseSSH);
    // Only the ini gets DBType; the registry key already names the kind.
    ini.WriteString(section, "DBType", GetDBType());
    if (UseSSH) {
        ini.WriteString(section, "SSHHost", SSHOption.SSHHost);
        ini.WriteInteger(section, "SSHPort", SSHOption.SSHPort);
        ini.WriteString(section, "SSHUserName", SSHOption.SSHUserName);
        ini.WriteBool(section, "SSHSavePassword", SSHOption.SSHSavePassword);
        ini.WriteString(section, "SSHPasswordEncrypted", "1");
        ini.WriteString(section, "SSHPassword", Obfuscated(SSHOption.SSHPassword));
    }
    SaveKindToIni(ini, section);
    TIniFile::NarrowToOwner(path);
    ini.UpdateFile();
}

std::string TDBLogonOption::Describe() const
{
    // Holds no password, so the text can be logged or shown.
    return "DBType: " + GetDBType() + ", UseSSH: " + BoolToStr(UseSSH) + ", UseUnicode: " + UseUnicode;
}

void TDBLogonOption::GetSavedConnectionNames(TStringList& list) const
{
    list.Clear();
    const TStringList subKeys = RegSubKeys(GetRegistryKey());
    for (const std::string& name : subKeys.Items()) {
        // A subkey named LastTime, in any letter case, is not a saved connection.
        if (SameText(name, "LastTime"))
            continue;
        // Undoes SubKey's "//" mapping and also turns "_$slash$_" into a backslash.
        list.Add(ReplaceAll(ReplaceAll(name, "//", "\\"), "_$slash$_", "\\"));
    }
}

std::string TDBLogonOption::GetLastServer(const std::string& role) const
{
    // The role picks the value: role "Source" reads "LastSourceServer" under the kind's key.
    return ReadRegString(GetRegistryKey(), "Last" + role + "Server");
}

void TDBLogonOption::SetLastServer(const std::string& name, const std::string& role) const
{
    WriteRegString(GetRegistryKey(), "Last" + role + "Server", name);
}

void TDBLogonOption::LoadFromConnections(const TConnection& connection, const TSSHConnection& sshConnection)
{
    // UseSSH reflects whether the tunnel is connected now, not the saved setting.
    UseSSH = sshConnection.Connected();
    SSHOption.SSHHost = sshConnection.Host;
    SSHOption.SSHPort = sshConnection.Port;
    SSHOption.SSHUserName = sshConnection.UserName;
    SSHOption.SSHPassword = sshConnection.Password;
    LoadFromConnection(connection);
}

void TDBLogonOption::ApplyToConnections(TConnection& connection, TSSHConnection& sshConnection) const
{
    sshConnection.Host = SSHOption.SSHHost;
    sshConnection.Port = SSHOption.SSHPort;
    sshConnection.UserName = SSHOption.SSHUserName;
    sshConnection.Password = SSHOption.SSHPassword;
    ApplyToConnection(connection);
}

void TDBLogonOption::PrepareConnection(TConnection&) {}

void TDBLogonOption::AfterConnect(TConnection&) {}

std::string TDBLogonOption::GetConnectionName(const TConnection& connection) const
{
    // Builds user@server:port:database and leaves out missing parts: user "app", server "db1",
    // port 5432 and database "sales" give "app@db1:5432:sales".
    std::string name;
    if (!connection.Username.empty())
        name += connection.Username + "@";
    if (!connection.Server.empty())
        name += connection.Server + ":";
    if (connection.Port > 0)
        name += std::to_string(connection.Port) + ":";
    name += connection.Database;
    // With no database the name ends in ":", which is dropped, so "db1:5432:" becomes "db1:5432".
    if (!name.empty() && name.back() == ':')
        name.pop_back();
    return name;
}

std::string TDBLogonOption::GetMaskedCmdParams() const
{
    // Any non-empty password shows as six asterisks, which hides its length; an empty one stays
    // empty.
    return CmdParamsWithPassword(Password.empty() ? std::string() : std::string("******"));
}

std::string TDBLogonOption::CmdParam(const std::string& name, const std::string& value)
{
    // CmdParam("user", "app") gives ` user="app"`, and the leading space lets results be appended
    // to each other.
    return " " + name + "=\"" + value + "\"";
}

void TDBLogonOption::FillMissingPasswords(const TStringList& params)
{
    // Filled only when SSH is used and no SSH password was loaded.
    if (UseSSH && SSHOption.SSHPassword.empty())
        SSHOption.SSHPassword = PasswordFrom(params, "ssh_password_file", "TABRELAY_SSH_PASSWORD");
}

std::string TDBLogonOption::PasswordFrom(const TStringList& params, const std::string& fileKey, const char* variable)
{
    // A file named in params wins over the environment variable; with neither, the result is
    // empty.
    const std::string file = Trim(params.Values(fileKey));
    if (!file.empty())
        return ReadPrivateFile(file, fileKey);
    const char* value = std::getenv(variable);
    return value ? value : "";
}

std::string TDBLogonOption::CmdValue(const TStringList& params, const std::string& name, const std::string& bareName)
{
    // The prefixed name is tried first, then bareName; both are trimmed, so a blank value counts
    // as missing.
    std::string value = Trim(params.Values(name));
    return value.empty() ? Trim(params.Values(bareName)) : value;
}
