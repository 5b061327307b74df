/*
 * Tests TSSHConnection against a live sshd and, for forwarding, against a PostgreSQL server
 * reached through the tunnel. The areas covered are host-key checking and known_hosts storage,
 * logon failures, the choice of the local listening port, data moving in both directions, and the
 * release of threads and descriptors. The helpers make loopback sockets, find runs of free ports
 * and detect when a peer closes a socket. Others count this process's descriptors and threads from
 * /proc and read listening addresses from /proc/net/tcp. TCuttableProxy sits between a tunnel and
 * the sshd on its own thread so a test can sever the SSH link. The SshTunnel fixture builds
 * tunnels from the environment's SSH server, and SshTunnelToPostgres also connects one tunnel to
 * the database port.
 */
#include "db/USSHConnection.h"

#include "dac/UQuery.h"
#include "log/ULog.h"
#include "log/UMemoryLogAppender.h"
#include "support/DbConnect.h"
#include "support/SshServerKeys.h"
#include "support/TempDir.h"
#include "support/TestEnv.h"
#include "util/UExceptions.h"
#include "util/UUniqueFd.h"

#include <libssh/libssh.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// ----- helpers -------------------------------------------------------------

sockaddr_in Loopback(int port)
{
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return addr;
}

// A socket listening on 127.0.0.1:port (0: the kernel picks), or none when
// the port is taken.
std::optional<TUniqueFd> Listen(int port)
{
    // The TUniqueFd owns the socket, so a caller that drops the returned optional frees the port
    // immediately.
    TUniqueFd s(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    const sockaddr_in addr = Loopback(port);
    if (::bind(s.Get(), reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0)
        return std::nullopt;
    if (::listen(s.Get(), 8) != 0)
        return std::nullopt;
    return s;
}

int PortOf(const TUniqueFd& s)
{
    sockaddr_in addr{};
    socklen_t len = sizeof addr;
    ::getsockname(s.Get(), reinterpret_cast<sockaddr*>(&addr), &len);
    return ntohs(addr.sin_port);
}

// A run of `count` ports from a kernel-chosen start that are all free now,
// so tests running in parallel (which use the default 4217) stay apart.
int FreePortRun(int count)
{
    // The first port comes from the kernel, and each later port is checked by binding it briefly.
    // All of these sockets close again, so the run is free now but not held. Example: count 21 and
    // base 40000 check 40001 through 40020.
    for (int attempt = 0; attempt < 50; ++attempt) {
        const auto first = Listen(0);
        if (!first)
            continue;
        const int base = PortOf(*first);
        // The whole run must fit below the highest port, 65535.
        if (base + count > 65535)
            continue;
        bool free = true;
        for (int p = base + 1; p < base + count && free; ++p)
            free = Listen(p).has_value();
        if (free)
            return base;
    }
    // The failure is recorded without stopping the test, and the caller receives 0.
    ADD_FAILURE() << "no run of " << count << " free ports";
    return 0;
}

TUniqueFd ConnectTo(int port)
{
    TUniqueFd s(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    const sockaddr_in addr = Loopback(port);
    // A failed connect is recorded, but the socket is still returned to the caller.
    EXPECT_EQ(::connect(s.Get(), reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0) << port;
    return s;
}

// True when the peer closes the connection within the time.
bool ClosedByPeer(const TUniqueFd& s, int timeoutMs)
{
    pollfd p{s.Get(), POLLIN, 0};
    // A timeout or poll error counts as not closed.
    if (::poll(&p, 1, timeoutMs) != 1)
        return false;
    char c;
    // recv returns 0 for an orderly close and a negative value for an error such as a reset; a
    // data byte means the connection is still open.
    return ::recv(s.Get(), &c, 1, 0) <= 0;
}

// Stands between the tunnel and the sshd so that a test can cut the SSH
// connection as a failing network would.
class TCuttableProxy {
public:
    // Members initialise in declaration order, so the thread starts only after the listener, the
    // eventfd and the upstream port that Run reads are set.
    explicit TCuttableProxy(int upstreamPort)
        : FListener(*Listen(0)), FCut(::eventfd(0, EFD_CLOEXEC)), FUpstreamPort(upstreamPort),
          FThread([this] { Run(); })
    {
    }
    // Cut has to come before join, because Run may be blocked in a poll with no timeout.
    ~TCuttableProxy()
    {
        Cut();
        FThread.join();
    }
    int Port() const { return PortOf(FListener); }
    // Writing the 8-byte counter makes the eventfd readable, and every poll in Run watches it; the
    // write result is ignored.
    void Cut()
    {
        const std::uint64_t one = 1;
        [[maybe_unused]] ssize_t n = ::write(FCut.Get(), &one, sizeof one);
    }

private:
    // Serves a single connection. Run waits for a client or a cut, connects upstream, then copies
    // whatever is readable on either side to the other. Returning destroys down and up, which
    // closes both sockets, and that closure is how a cut reaches both the tunnel and the sshd.
    void Run()
    {
        pollfd wait[2] = {{FCut.Get(), POLLIN, 0}, {FListener.Get(), POLLIN, 0}};
        // A cut before any client arrives ends the thread without accepting.
        if (::poll(wait, 2, -1) <= 0 || wait[0].revents)
            return;
        TUniqueFd down(::accept(FListener.Get(), nullptr, nullptr));
        TUniqueFd up = ConnectTo(FUpstreamPort);
        char buf[16384];
        for (;;) {
            pollfd fds[3] = {{FCut.Get(), POLLIN, 0}, {down.Get(), POLLIN, 0}, {up.Get(), POLLIN, 0}};
            if (::poll(fds, 3, -1) <= 0 || fds[0].revents)
                return;
            // Index 1 is the tunnel side (down) and index 2 the sshd side (up).
            for (int i = 1; i <= 2; ++i) {
                if (!fds[i].revents)
                    continue;
                const ssize_t n = ::recv(fds[i].fd, buf, sizeof buf, 0);
                // End of file or an error on either side ends the whole relay.
                if (n <= 0)
                    return;
                const int to = i == 1 ? up.Get() : down.Get();
                // send may take only part of the chunk, so the loop continues until all n bytes
                // are passed. MSG_NOSIGNAL turns a closed peer into an error return rather than
                // SIGPIPE.
                for (ssize_t sent = 0; sent < n;) {
                    const ssize_t w = ::send(to, buf + sent, n - sent, MSG_NOSIGNAL);
                    if (w <= 0)
                        return;
                    sent += w;
                }
            }
        }
    }

    TUniqueFd FListener;
    TUniqueFd FCut;
    int FUpstreamPort;
    std::thread FThread;
};

// Applied to /proc/self/fd and /proc/self/task, this counts the process's open descriptors and
// threads.
std::size_t CountEntries(const char* folder)
{
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder))
        ++n;
    return n;
}

struct TResources {
    std::size_t Fds, Threads;
    // The defaulted comparison covers both counts, so EXPECT_EQ on snapshots catches a leaked
    // descriptor or thread; operator<< below prints a snapshot readably.
    bool operator==(const TResources&) const = default;
};

TResources Resources()
{
    return {CountEntries("/proc/self/fd"), CountEntries("/proc/self/task")};
}

std::ostream& operator<<(std::ostream& out, const TResources& r)
{
    return out << r.Fds << " fds, " << r.Threads << " threads";
}

// Local addresses (hex as the kernel prints them) of the sockets listening
// on a port, IPv4 and IPv6.
std::vector<std::string> ListenAddresses(int port)
{
    std::vector<std::string> found;
    for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        std::ifstream in(table);
        std::string line;
        std::getline(in, line); // header
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            std::string slot, local, remote, state;
            fields >> slot >> local >> remote >> state;
            const auto colon = local.rfind(':');
            // The port is the hex text after the last colon of the local field.
            if (state == "0A" && std::stoi(local.substr(colon + 1), nullptr, 16) == port)
                found.push_back(local.substr(0, colon));
        }
    }
    return found;
}

struct TKeyFree {
    void operator()(ssh_key k) const { ssh_key_free(k); }
};
using TKeyPtr = std::unique_ptr<ssh_key_struct, TKeyFree>;

TKeyPtr GenerateKey(ssh_keytypes_e type, int bits)
{
    ssh_key key = nullptr;
    EXPECT_EQ(ssh_pki_generate(type, bits, &key), SSH_OK);
    return TKeyPtr(key);
}

// "type base64" of a freshly made key that is not the server's.
std::string ForeignPublicKey(ssh_keytypes_e type, int bits)
{
    const TKeyPtr key = GenerateKey(type, bits);
    char* b64 = nullptr;
    EXPECT_EQ(ssh_pki_export_pubkey_base64(key.get(), &b64), SSH_OK);
    // Builds the "type base64" text that follows the host field in a known_hosts line.
    std::string text = std::string(ssh_key_type_to_char(type)) + " " + b64;
    // The base64 buffer belongs to the caller and is released with libssh's own free call.
    ssh_string_free_char(b64);
    return text;
}

// Returns the error text, or "(connected)" so that comparing against an expected error fails
// readably when Connect succeeds.
std::string ErrorOf(TSSHConnection& tunnel)
{
    try {
        tunnel.Connect();
    } catch (const ETabrelayError& e) {
        return e.what();
    }
    return "(connected)";
}

// Captures the global log for one test.
class TLogCapture {
public:
    // The appender is added here and removed in the destructor, so the global log never keeps a
    // pointer to a destroyed appender.
    TLogCapture() : FAppender(TLogLevel::Debug, 0) { TLog::Global().AddAppender(&FAppender); }
    ~TLogCapture() { TLog::Global().RemoveAppender(&FAppender); }
    std::string Text() const { return FAppender.GetText(); }

private:
    TMemoryLogAppender FAppender;
};

// ----- fixture -------------------------------------------------------------

class SshTunnel : public ::testing::Test {
protected:
    void SetUp() override
    {
        TABRELAY_REQUIRE_SSH(ssh);
        Ssh = ssh;
    }

    // Without acceptKey, no ConfirmHostKey callback is set and an unknown key can only be refused;
    // with it, every key shown is accepted.
    std::unique_ptr<TSSHConnection> NewTunnel(bool acceptKey = true)
    {
        auto t = std::make_unique<TSSHConnection>();
        t->Host = Ssh.host;
        t->Port = std::stoi(Ssh.port);
        t->UserName = Ssh.user;
        t->Password = Ssh.password;
        if (acceptKey)
            t->ConfirmHostKey = [](const std::string&) { return true; };
        return t;
    }

    // The default known_hosts location under the isolated home's data folder.
    std::string KnownHostsPath() const { return Home.DataHome() + "/Tabrelay/known_hosts"; }
    // The bracketed [host]:port form that known_hosts uses for an entry on a non-default port.
    std::string HostEntry() const { return "[" + Ssh.host + "]:" + Ssh.port; }

    testenv::SshServer Ssh;
    TIsolatedHome Home;
};

// ----- host keys -------------------------------------------------------------

TEST_F(SshTunnel, UnknownKeyWithNobodyToAskIsRefusedWithHowToAcceptIt)
{
    // The server's keys as OpenSSH sees them, keyed by fingerprint.
    const auto keys = ServerKeysByOpenSsh(Ssh);
    ASSERT_FALSE(keys.empty()) << "ssh-keyscan saw no key";
    auto tunnel = NewTunnel(false);
    const std::string error = ErrorOf(*tunnel);

    EXPECT_NE(error.find(Ssh.host + ":" + Ssh.port), std::string::npos) << error;
    EXPECT_NE(error.find(keys.begin()->first), std::string::npos) << error;
    EXPECT_NE(error.find(KnownHostsPath()), std::string::npos) << error;
    EXPECT_NE(error.find("ssh-keyscan -p " + Ssh.port + " " + Ssh.host), std::string::npos) << error;
    EXPECT_NE(error.find("from the window"), std::string::npos) << error;
    EXPECT_FALSE(tunnel->Connected());
    // Refusing stores nothing: the next run must be refused too.
    EXPECT_EQ(ErrorOf(*tunnel), error);

    // The advice works as given.
    const auto from = error.find("with: "), to = error.rfind(").");
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    // The command's stderr is discarded; only its exit status matters.
    ASSERT_EQ(std::system((error.substr(from + 6, to - from - 6) + " 2>/dev/null").c_str()), 0);
    EXPECT_NO_THROW(tunnel->Connect());
}

TEST_F(SshTunnel, UnknownKeyIsShownForConfirmationAndRefusedOnNo)
{
    const auto keys = ServerKeysByOpenSsh(Ssh);
    ASSERT_EQ(keys.size(), 1u) << "the test sshd has one host key";
    const auto& [fingerprint, key] = *keys.begin();
    auto tunnel = NewTunnel(false);
    std::vector<std::string> asked;
    tunnel->ConfirmHostKey = [&](const std::string& text) {
        asked.push_back(text);
        return false;
    };

    EXPECT_EQ(ErrorOf(*tunnel), "The server's host key was not accepted.");
    ASSERT_EQ(asked.size(), 1u);
    // The prompt gives host:port, key type, fingerprint and key length, separated by CRLF.
    EXPECT_EQ(asked[0], "The authenticity of server can not be verified.\r\n"
                        "Server: " +
                            Ssh.host + ":" + Ssh.port + ".\r\nKey type: " + key.Type +
                            ".\r\n"
                            "Fingerprint for the key received from server: " +
                            fingerprint +
                            ".\r\n"
                            "Key length: " +
                            std::to_string(key.Bits) +
                            " bits.\r\n"
                            "Are you sure you want to continue connecting?");
    // Passes when the file is missing or lacks an entry for this host.
    EXPECT_FALSE(std::filesystem::exists(KnownHostsPath()) &&
                 ReadWholeFile(KnownHostsPath()).find(HostEntry()) != std::string::npos);
}

TEST_F(SshTunnel, AcceptedKeyIsStoredPrivatelyAndTrustedWithoutAskingAgain)
{
    auto tunnel = NewTunnel();
    int asked = 0;
    // The comma operator counts the question, then accepts.
    tunnel->ConfirmHostKey = [&](const std::string&) { return ++asked, true; };
    ASSERT_NO_THROW(tunnel->Connect());
    EXPECT_TRUE(tunnel->Connected());
    EXPECT_EQ(asked, 1);

    struct stat st {};
    ASSERT_EQ(::stat(KnownHostsPath().c_str(), &st), 0);
    // Masking with 07777 keeps only the permission bits; 0600 means read and write for the owner
    // alone.
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    // rfind from position 0 tests for a prefix: the file starts with the host entry followed by a
    // space.
    EXPECT_EQ(ReadWholeFile(KnownHostsPath()).rfind(HostEntry() + " ", 0), 0u);

    // With no callback, the stored key alone must be enough to connect.
    tunnel->ConfirmHostKey = nullptr; // as in an unattended run
    ASSERT_NO_THROW(tunnel->Connect());
    EXPECT_TRUE(tunnel->Connected());
}

// The file is honoured where it is set, and its folder made.
TEST_F(SshTunnel, KnownHostsFileCanBeSetElsewhere)
{
    auto tunnel = NewTunnel();
    tunnel->KnownHostsFile = Home.Dir().File("elsewhere/hosts");
    ASSERT_NO_THROW(tunnel->Connect());
    EXPECT_NE(ReadWholeFile(tunnel->KnownHostsFile).find(HostEntry()), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(KnownHostsPath()));
}

TEST_F(SshTunnel, KeyThatDiffersFromTheStoredOneIsRefusedEvenIfSomeoneWouldAccept)
{
    struct TCase {
        const char* name;
        ssh_keytypes_e type;
        int bits;
    } cases[] = {
        {"same key type, other key", SSH_KEYTYPE_ED25519, 0},
        {"other key type", SSH_KEYTYPE_ECDSA_P256, 256},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::create_directories(Home.DataHome() + "/Tabrelay");
        // Pins a newly generated key that is not the server's, first of the same type and then of
        // another type.
        WriteWholeFile(KnownHostsPath(), HostEntry() + " " + ForeignPublicKey(c.type, c.bits) + "\n");
        auto tunnel = NewTunnel();
        bool asked = false;
        // The assignment yields true, so the callback would accept if it were ever called; the
        // test requires that it is not called.
        tunnel->ConfirmHostKey = [&](const std::string&) { return asked = true; };
        const std::string error = ErrorOf(*tunnel);
        EXPECT_EQ(error.rfind("The host key of " + Ssh.host +
                                  " has changed (possible man-in-the-middle attack); "
                                  "fingerprint now: SHA256:",
                              0),
                  0u)
            << error;
        EXPECT_NE(error.find("; remove the old entry from " + KnownHostsPath() + " if the change is expected."),
                  std::string::npos)
            << error;
        EXPECT_FALSE(asked);
        EXPECT_FALSE(tunnel->Connected());
    }
}

// ED25519 reports 256, ECDSA reports its curve size and RSA its modulus length in bits.
TEST(SshKeyBits, SizeIsTheOneTheKeyWasMadeWith)
{
    struct TCase {
        ssh_keytypes_e type;
        int bits, expected;
    } cases[] = {
        {SSH_KEYTYPE_ED25519, 0, 256},      {SSH_KEYTYPE_ECDSA_P256, 256, 256}, {SSH_KEYTYPE_ECDSA_P384, 384, 384},
        {SSH_KEYTYPE_ECDSA_P521, 521, 521}, {SSH_KEYTYPE_RSA, 1024, 1024},      {SSH_KEYTYPE_RSA, 2048, 2048},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(ssh_key_type_to_char(c.type)) + " " + std::to_string(c.bits));
        const TKeyPtr key = GenerateKey(c.type, c.bits);
        ASSERT_TRUE(key);
        EXPECT_EQ(SSHKeyBits(key.get()), c.expected);
    }
}

// ----- logon -----------------------------------------------------------------

TEST_F(SshTunnel, WrongPasswordFailsClearlyAndLeavesNothingBehind)
{
    auto tunnel = NewTunnel();
    // The first connect also stores the host key, so the baseline excludes that one-time work.
    ASSERT_NO_THROW(tunnel->Connect()); // stores the key, warms up the libraries
    tunnel->Disconnect();
    const TResources before = Resources();

    tunnel->Password = Ssh.password + "-wrong";
    const std::string error = ErrorOf(*tunnel);
    EXPECT_EQ(error.rfind("SSH authentication of user " + Ssh.user + " at " + Ssh.host + " failed: ", 0), 0u) << error;
    // The error text must not echo the password.
    EXPECT_EQ(error.find(tunnel->Password), std::string::npos);
    EXPECT_FALSE(tunnel->Connected());
    // A failed logon must leave the descriptor and thread counts unchanged.
    EXPECT_EQ(Resources(), before);
}

TEST_F(SshTunnel, UnreachableServerNamesHostAndPort)
{
    // The temporary listener closes at the end of this statement, so nothing listens there and the
    // connection is refused.
    const int closedPort = PortOf(*Listen(0)); // closed again at once
    auto tunnel = NewTunnel();
    tunnel->Port = closedPort;
    const std::string error = ErrorOf(*tunnel);
    EXPECT_EQ(error.rfind("SSH connect to " + Ssh.host + ":" + std::to_string(closedPort) + " failed: ", 0), 0u)
        << error;
}

TEST_F(SshTunnel, PasswordNeverReachesTheLog)
{
    TLogCapture log;
    auto tunnel = NewTunnel();
    ASSERT_NO_THROW(tunnel->Connect());
    tunnel->Disconnect();
    tunnel->Password += "-wrong";
    ErrorOf(*tunnel);
    // The user name must appear, so a log that captured nothing cannot pass the password check
    // vacuously.
    EXPECT_NE(log.Text().find(Ssh.user), std::string::npos) << "the log shows the connects";
    EXPECT_EQ(log.Text().find(Ssh.password), std::string::npos);
}

// ----- local port --------------------------------------------------------------

TEST_F(SshTunnel, LocalPortIsTheFirstFreeOfTwentyFromTheStart)
{
    enum TBusy { None, First, AllTwenty, TimeWaitOnFirst };
    struct TCase {
        const char* name;
        TBusy busy;
        int expectedOffset; // -1: Connect fails
    } cases[] = {
        {"start port free", None, 0},
        {"start port in use", First, 1},
        {"start port only in TIME_WAIT", TimeWaitOnFirst, 0},
        {"all twenty in use", AllTwenty, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The tunnel tries only twenty ports, so with AllTwenty held, base+20 is free and yet must
        // not be chosen.
        const int base = FreePortRun(21); // the 21st stays free: only twenty are tried
        std::vector<TUniqueFd> held;
        // The held sockets stay open until the end of this iteration.
        if (c.busy == First)
            held.push_back(*Listen(base));
        if (c.busy == AllTwenty)
            for (int p = base; p < base + 20; ++p)
                held.push_back(*Listen(p));
        if (c.busy == TimeWaitOnFirst) {
            // A tunnel that closed a client first (its destination refused)
            // leaves that connection in TIME_WAIT on its port.
            auto previous = NewTunnel();
            // The destination is a port just closed, so the forwarded connection is refused and
            // the tunnel closes the client first, leaving TIME_WAIT on base.
            previous->LocalPort = base;
            previous->DestPort = PortOf(*Listen(0));
            ASSERT_NO_THROW(previous->Connect());
            ASSERT_EQ(previous->LocalPort, base);
            {
                TUniqueFd client = ConnectTo(base);
                ASSERT_TRUE(ClosedByPeer(client, 10000));
            }
            previous->Disconnect();
        }
        if (c.busy == TimeWaitOnFirst) {
            // If base can be bound again, there is no TIME_WAIT and this case would prove nothing.
            ASSERT_FALSE(Listen(base)) << "no TIME_WAIT to test with";
        }

        auto tunnel = NewTunnel();
        tunnel->LocalPort = base;
        if (c.expectedOffset < 0) {
            // After the failure, LocalPort stays at the start port.
            EXPECT_EQ(ErrorOf(*tunnel), "Can not use SSH tunneling: bing listen port error.");
            EXPECT_EQ(tunnel->LocalPort, base);
            EXPECT_FALSE(tunnel->Connected());
        } else {
            ASSERT_NO_THROW(tunnel->Connect());
            // For example, with base busy in the First case, the tunnel settles on base+1.
            EXPECT_EQ(tunnel->LocalPort, base + c.expectedOffset);
        }
    }
}

TEST_F(SshTunnel, ListensOnLoopbackOnlyFromPort4217On)
{
    auto tunnel = NewTunnel();
    EXPECT_EQ(tunnel->LocalPort, 4217);
    ASSERT_NO_THROW(tunnel->Connect());
    EXPECT_GE(tunnel->LocalPort, 4217); // tests running at the same time may hold some
    EXPECT_LT(tunnel->LocalPort, 4217 + 20);
    EXPECT_EQ(ListenAddresses(tunnel->LocalPort), std::vector<std::string>{"0100007F"});
}

TEST_F(SshTunnel, ReconnectStartsFromThePortFoundAndDisconnectFreesIt)
{
    const int base = FreePortRun(2);
    auto busy = Listen(base);
    auto tunnel = NewTunnel();
    tunnel->LocalPort = base;
    ASSERT_NO_THROW(tunnel->Connect());
    ASSERT_EQ(tunnel->LocalPort, base + 1);
    busy.reset(); // the start port is free again, but the search goes on from the port found

    // LocalPort now holds base+1, so the search starts there and does not return to base.
    ASSERT_NO_THROW(tunnel->Connect());
    EXPECT_EQ(tunnel->LocalPort, base + 1);
    tunnel->Disconnect();
    EXPECT_TRUE(ListenAddresses(base + 1).empty());
}

// ----- forwarding --------------------------------------------------------------

class SshTunnelToPostgres : public SshTunnel {
protected:
    void SetUp() override
    {
        SshTunnel::SetUp();
        // If the base SetUp skipped or failed, Ssh is unset and nothing more can be built.
        if (IsSkipped() || HasFailure())
            return;
        TABRELAY_REQUIRE_PG(pg);
        Pg = pg;
        Tunnel = NewTunnel();
        Tunnel->DestPort = std::stoi(Pg.port);
        ASSERT_NO_THROW(Tunnel->Connect());
    }

    std::unique_ptr<TConnection> ThroughTunnel()
    {
        // Built from the PostgreSQL description, then pointed at the tunnel's local end.
        auto c = NewTestConnection(Pg, "PostgreSQL", Pg.database);
        c->Server = "127.0.0.1";
        c->Port = Tunnel->LocalPort;
        c->Connect();
        return c;
    }

    static std::unique_ptr<TQuery> Streaming(TConnection& c, const std::string& sql)
    {
        auto q = std::make_unique<TQuery>(c);
        // The settings ask for rows to be fetched while the loop reads rather than all at Open,
        // keeping data flowing through the channel.
        q->SpecificOptions.SetValue("FetchAll", "False");
        q->UniDirectional = true;
        q->SetSQL(sql);
        return q;
    }

    static std::int64_t Scalar(TConnection& c, const std::string& sql)
    {
        TQuery q(c);
        q.SetSQL(sql);
        q.Open();
        return q.Fields(0).AsLargeInt();
    }

    testenv::PgServer Pg;
    std::unique_ptr<TSSHConnection> Tunnel;
};

TEST_F(SshTunnelToPostgres, ReadsManyRows)
{
    auto conn = ThroughTunnel();
    auto q = Streaming(*conn, "select g, md5(g::text) from generate_series(1, 100000) g");
    q->Open();
    std::int64_t rows = 0, sum = 0;
    for (; !q->Eof(); q->Next()) {
        ++rows;
        sum += q->Fields(0).AsLargeInt();
    }
    EXPECT_EQ(rows, 100000);
    // The sum of 1 to n is n(n+1)/2, which is 5000050000 here, so a lost or repeated row changes
    // it.
    EXPECT_EQ(sum, 100000LL * 100001 / 2);
}

// Megabytes from the client must pass the server's window in pieces.
TEST_F(SshTunnelToPostgres, SendsLargeStatements)
{
    auto conn = ThroughTunnel();
    std::string text;
    // 400000 copies of ten letters make 4000000 bytes of text.
    for (int i = 0; i < 400000; ++i)
        text += "abcdefghij";
    TQuery q(*conn);
    // The server builds the same text itself and compares MD5 digests, so any changed byte yields
    // 0.
    q.SetSQL("select length(:t), (md5(:t) = md5(repeat('abcdefghij', 400000)))::int");
    q.ParamByName("t").SetString(text);
    q.Open();
    EXPECT_EQ(q.Fields(0).AsLargeInt(), 4000000);
    EXPECT_EQ(q.Fields(1).AsInteger(), 1);
}

// A reader left waiting must not hold up a writer on the same tunnel.
TEST_F(SshTunnelToPostgres, TwoConnectionsAtOnce)
{
    auto reader = ThroughTunnel();
    auto writer = ThroughTunnel();
    // 200000 rows of 200-byte strings, read slowly while the writer runs statements on its own
    // connection.
    auto q = Streaming(*reader, "select g, repeat('x', 200) from generate_series(1, 200000) g");
    q->Open();
    writer->ExecSQL("create temporary table t(n int)");
    std::int64_t rows = 0, sum = 0;
    for (; !q->Eof(); q->Next()) {
        ++rows;
        sum += q->Fields(0).AsLargeInt();
        // Inserts happen at rows 1, 50001, 100001 and 150001, which gives the count of 4 checked
        // below.
        if (rows % 50000 == 1)
            writer->ExecSQL("insert into t values (" + std::to_string(rows) + ")");
    }
    EXPECT_EQ(rows, 200000);
    EXPECT_EQ(sum, 200000LL * 200001 / 2);
    EXPECT_EQ(Scalar(*writer, "select count(*) from t"), 4);
    // A closed connection leaves the tunnel serving new ones.
    reader.reset();
    EXPECT_EQ(Scalar(*ThroughTunnel(), "select 6 * 7"), 42);
}

TEST_F(SshTunnelToPostgres, RefusedDestinationClosesOnlyThatConnection)
{
    TLogCapture log;
    auto refused = NewTunnel();
    // A port whose listener has just closed, so the destination refuses every channel.
    refused->DestPort = PortOf(*Listen(0)); // nothing listens there
    refused->LocalPort = FreePortRun(1);
    ASSERT_NO_THROW(refused->Connect());
    // Two clients in turn show that one refusal leaves the tunnel listening for the next.
    for (int i = 0; i < 2; ++i) {
        TUniqueFd client = ConnectTo(refused->LocalPort);
        EXPECT_TRUE(ClosedByPeer(client, 10000));
    }
    EXPECT_TRUE(refused->Connected());
    EXPECT_NE(log.Text().find("not opened"), std::string::npos) << log.Text();
    // The other tunnel on the same server is untouched.
    EXPECT_EQ(Scalar(*ThroughTunnel(), "select 1"), 1);
}

TEST_F(SshTunnelToPostgres, LostSessionEndsClientConnectionsAndConnected)
{
    // The tunnel reaches the sshd only through the proxy, so destroying the proxy severs the SSH
    // connection.
    auto proxy = std::make_unique<TCuttableProxy>(std::stoi(Ssh.port));
    auto tunnel = NewTunnel();
    tunnel->Port = proxy->Port();
    tunnel->DestPort = std::stoi(Pg.port);
    tunnel->LocalPort = FreePortRun(1); // away from 4217, which parallel tests take up
    ASSERT_NO_THROW(tunnel->Connect());

    // PostgreSQL answers an SSL request with one byte: the channel carries data.
    TUniqueFd client = ConnectTo(tunnel->LocalPort);
    // The 8-byte length followed by the SSLRequest code, 1234 and 5679 as two 16-bit halves.
    const unsigned char sslRequest[8] = {0, 0, 0, 8, 0x04, 0xd2, 0x16, 0x2f};
    ASSERT_EQ(::send(client.Get(), sslRequest, sizeof sslRequest, 0), 8);
    char answer = 0;
    ASSERT_EQ(::recv(client.Get(), &answer, 1, 0), 1);
    EXPECT_TRUE(answer == 'N' || answer == 'S') << answer;

    proxy.reset(); // cuts the SSH connection
    EXPECT_TRUE(ClosedByPeer(client, 10000)) << "a client left waiting would hang its database driver";
    // Polls up to 100 times at 50 ms, which is about 5 seconds at most.
    for (int i = 0; i < 100 && tunnel->Connected(); ++i)
        ::usleep(50000); // the pump ends right after
    EXPECT_FALSE(tunnel->Connected());
    // The local listener must be gone, so a fresh connect is refused.
    TUniqueFd late(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    const sockaddr_in addr = Loopback(tunnel->LocalPort);
    EXPECT_NE(::connect(late.Get(), reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0)
        << "new clients are refused";
}

// ----- clean-up ------------------------------------------------------------------

TEST_F(SshTunnelToPostgres, DisconnectLeavesNoThreadOrDescriptor)
{
    Tunnel->Disconnect();
    const TResources before = Resources();

    ASSERT_NO_THROW(Tunnel->Connect());
    // After two connects, exactly one thread more than the baseline must exist, which shows the
    // first tunnel's thread ended.
    ASSERT_NO_THROW(Tunnel->Connect()); // closes the first tunnel
    EXPECT_EQ(Resources().Threads, before.Threads + 1);
    {
        auto conn = ThroughTunnel();
        EXPECT_EQ(Scalar(*conn, "select 1"), 1);
    }
    Tunnel->Disconnect();
    EXPECT_FALSE(Tunnel->Connected());
    EXPECT_EQ(Resources(), before);
}

TEST_F(SshTunnelToPostgres, DestructorOfAConnectedTunnelCleansUp)
{
    // The fixture's tunnel is destroyed first, so the baseline excludes it.
    Tunnel.reset();
    const TResources before = Resources();
    {
        auto tunnel = NewTunnel();
        tunnel->DestPort = std::stoi(Pg.port);
        tunnel->Connect();
        // Moved into Tunnel because ThroughTunnel reads the local port from there.
        Tunnel = std::move(tunnel);
        auto conn = ThroughTunnel();
        EXPECT_EQ(Scalar(*conn, "select 1"), 1);
        // A client still connected while the tunnel goes.
        TUniqueFd idle = ConnectTo(Tunnel->LocalPort);
        Tunnel.reset();
        // Destroying the tunnel must close a client that is still connected, within 2 seconds.
        EXPECT_TRUE(ClosedByPeer(idle, 2000));
    }
    EXPECT_EQ(Resources(), before);
}

} // namespace
