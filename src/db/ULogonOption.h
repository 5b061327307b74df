#pragma once

#include "util/UObject.h"
#include "util/UStringList.h"

#include <string>

// The settings of one logon: what every kind of logon has, and the
// operations through which the stores (per-user store, ini sections, the
// command line) read and write them.
class TLogonOption : public TObject {
public:
    std::string Password; // plain text in memory
    bool SavePassword = false;
    // Whether the password read last was stored obfuscated.
    bool PasswordEncrypted = false;
    // Set by a failing Validate.
    std::string ErrorMessage;

    std::string ClassName() const override { return "TLogonOption"; }

    virtual std::string GetRegistryKey() const = 0;
    // Never raises; on failure sets ErrorMessage.
    virtual bool Validate() = 0;
    virtual void LoadFromRegistry(const std::string& name) = 0;
    virtual void SaveToRegistry(const std::string& name) = 0;
    virtual void LoadFromIni(const std::string& fileName, const std::string& section) = 0;
    virtual void SaveToIni(const std::string& fileName, const std::string& section) = 0;
    virtual std::string GetDisplayDBType() const = 0;
    // params: name=value lines.
    virtual void LoadFromCmdParams(const TStringList& params) = 0;
    virtual std::string GetCmdParams() const = 0;
    // A one-line summary for the log; never holds a password.
    virtual std::string Describe() const { return ""; }
};
