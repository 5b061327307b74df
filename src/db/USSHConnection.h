#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>

struct ssh_key_struct;
class TSSHPump;

// An SSH tunnel: a listener on 127.0.0.1:LocalPort whose connections are
// forwarded through the SSH server to (Host, DestPort), so a database client
// reaches the database by connecting to 127.0.0.1:LocalPort.
class TSSHConnection {
public:
    TSSHConnection();
    // Closes everything; never throws.
    ~TSSHConnection();
    TSSHConnection(const TSSHConnection&) = delete;
    TSSHConnection& operator=(const TSSHConnection&) = delete;

    // The SSH server, also the forwarding's destination host (resolved on
    // the server's side).
    std::string Host;
    int Port = 22;
    std::string UserName;
    // "Password", or anything else for public-key logon (keys and agent of
    // the user; Password then serves as the key's passphrase).
    std::string AuthKind = "Password";
    std::string Password;
    // Where the search for a free local port starts; Connect leaves the port
    // it listens on here, so the next Connect starts from it.
    int LocalPort = 4217;
    // The database port, set by the caller before Connect.
    int DestPort = 0;
    // Asked when the server's key is unknown; gets the confirmation text
    // (server, key type, fingerprint, bit length) and returns true to
    // accept. The window sets it; unset (every unattended run) means nobody
    // can be asked, and an unknown key is refused.
    std::function<bool(const std::string& text)> ConfirmHostKey;
    // The known-hosts file; empty means AppDataFolder("Tabrelay") +
    // "known_hosts".
    std::string KnownHostsFile;

    // Session, host key check, authentication, local port, forwarding.
    // Closes what is open first; raises ETabrelayError on failure.
    void Connect();
    // Stops the forwarding (and its thread), then closes the session.
    void Disconnect();
    // False once the server has dropped the session, too.
    bool Connected() const;

private:
    std::unique_ptr<TSSHPump> FPump;
    std::thread FThread;
};

// The size of a key in bits as its owner chose it (RSA modulus, curve size).
int SSHKeyBits(ssh_key_struct* key);
