#pragma once

#include <string>

// The SSH tunnel part of a connection's settings. Passwords are plain text
// in memory; the stores hold them obfuscated.
class TSSHConnectionOption {
public:
    std::string SSHHost;
    int SSHPort = 22;
    std::string SSHUserName;
    bool SSHSavePassword = false;
    // Whether the password read last was stored obfuscated.
    bool SSHPasswordEncrypted = false;
    std::string SSHPassword;
};
