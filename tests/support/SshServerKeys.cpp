/*
 * Collects the host keys an SSH server offers, keyed by SHA-256 fingerprint. It runs ssh-keyscan
 * through the shell and then passes each key line to ssh-keygen -l.
 */
#include "support/SshServerKeys.h"

#include <cstdio>
#include <sstream>

namespace {

std::string RunCommand(const std::string& command)
{
    std::string out;
    // A command that cannot be started gives empty output; the exit status is not looked at.
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buf[512];
        while (std::size_t n = std::fread(buf, 1, sizeof buf, p))
            out.append(buf, n);
        ::pclose(p);
    }
    return out;
}

} // namespace

std::map<std::string, TServerKey> ServerKeysByOpenSsh(const testenv::SshServer& ssh)
{
    std::map<std::string, TServerKey> keys;
    std::istringstream scanned(RunCommand("ssh-keyscan -p " + ssh.port + " " + ssh.host + " 2>/dev/null"));
    std::string line;
    while (std::getline(scanned, line)) {
        std::istringstream fields(line);
        std::string host, type, blob;
        // Comment lines and lines with fewer than three fields are skipped.
        if (line.starts_with("#") || !(fields >> host >> type >> blob))
            continue;
        // Host, type and base64 hold no quote.
        std::istringstream described(
            RunCommand("echo '" + host + " " + type + " " + blob + "' | ssh-keygen -l -E sha256 -f -"));
        int bits = 0;
        std::string fingerprint;
        // ssh-keygen -l prints the bit count and then the fingerprint; a fingerprint seen twice
        // keeps the later entry.
        if (described >> bits >> fingerprint)
            keys[fingerprint] = {bits, type};
    }
    return keys;
}
