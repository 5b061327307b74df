#pragma once

#include "support/TestEnv.h"

#include <map>
#include <string>

struct TServerKey {
    int Bits = 0;
    std::string Type; // as the SSH protocol names it: "ssh-ed25519"
};

// Fingerprint ("SHA256:...") -> the server's keys, as OpenSSH's own tools
// (ssh-keyscan, ssh-keygen) see them; an independent check of what the
// tunnel shows.
std::map<std::string, TServerKey> ServerKeysByOpenSsh(const testenv::SshServer& ssh);
