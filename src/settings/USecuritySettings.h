#pragma once

#include <string>

class TIniFile;

// The "Security" section of config.ini, read once at start: "PassPhrase" is
// the pass phrase from which stored passwords' obfuscation key is derived.
// Changing it makes passwords stored under the old one unreadable.
class TSecuritySettings {
public:
    static constexpr const char* DefaultPassPhrase = "31415";

    // An empty or missing value keeps the default.
    static void Load(const TIniFile* config);
    static const std::string& PassPhrase();

private:
    static std::string FPassPhrase;
};
