#include "db/USSHConnection.h"

#include "log/ULog.h"
#include "util/UExceptions.h"
#include "util/UStrUtils.h"
#include "util/UUniqueFd.h"
#include "util/UUserFolders.h"

#include <libssh/callbacks.h>
#include <libssh/libssh.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <list>
#include <utility>
#include <vector>

namespace {

constexpr int kPortsToTry = 20;
constexpr long kConnectTimeoutSeconds = 15;
// Bytes read from a channel but not yet taken by the local client; past this
// the channel is not read, so its window closes and the server waits.
constexpr std::size_t kMaxPendingToClient = 1 << 20;
constexpr std::size_t kChunk = 32 * 1024;

struct TSessionDeleter {
    void operator()(ssh_session s) const
    {
        ssh_disconnect(s);
        ssh_free(s);
    }
};
using TSession = std::unique_ptr<ssh_session_struct, TSessionDeleter>;

// ssh_channel_free sends the close itself when the channel is open, and
// leaves a channel still being opened alone.
struct TChannelDeleter {
    void operator()(ssh_channel c) const { ssh_channel_free(c); }
};
using TChannel = std::unique_ptr<ssh_channel_struct, TChannelDeleter>;

struct TKeyDeleter {
    void operator()(ssh_key k) const { ssh_key_free(k); }
};
using TKey = std::unique_ptr<ssh_key_struct, TKeyDeleter>;

struct TSshTextDeleter {
    void operator()(char* p) const { ssh_string_free_char(p); }
};
using TSshText = std::unique_ptr<char, TSshTextDeleter>;

struct THashDeleter {
    void operator()(unsigned char* p) const { ssh_clean_pubkey_hash(&p); }
};
using THash = std::unique_ptr<unsigned char, THashDeleter>;

// An event loop object holding one session; the session must outlive it.
class TSshEvent {
public:
    TSshEvent(ssh_session session) : FEvent(ssh_event_new()), FSession(session)
    {
        if (FEvent == nullptr || ssh_event_add_session(FEvent, FSession) != SSH_OK) {
            if (FEvent != nullptr)
                ssh_event_free(FEvent);
            throw ETabrelayError("SSH tunnel could not be set up: no event loop for the session.");
        }
    }
    ~TSshEvent()
    {
        ssh_event_remove_session(FEvent, FSession);
        ssh_event_free(FEvent);
    }
    TSshEvent(const TSshEvent&) = delete;
    TSshEvent& operator=(const TSshEvent&) = delete;
    ssh_event Get() const { return FEvent; }

private:
    ssh_event FEvent;
    ssh_session FSession;
};

std::string LibraryError(ssh_session s)
{
    const char* text = ssh_get_error(s);
    return text != nullptr && *text != '\0' ? text : "unknown error";
}

// The pump thread must not die from a failing log appender.
void DebugQuietly(const std::string& text) noexcept
{
    try {
        TLog::Global().Debug(text);
    } catch (...) {
    }
}

std::vector<std::uint8_t> Base64Decode(std::string_view text)
{
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z')
            return c - 'A';
        if (c >= 'a' && c <= 'z')
            return c - 'a' + 26;
        if (c >= '0' && c <= '9')
            return c - '0' + 52;
        if (c == '+')
            return 62;
        if (c == '/')
            return 63;
        return -1;
    };
    std::vector<std::uint8_t> out;
    std::uint32_t acc = 0;
    int bits = 0;
    for (char c : text) {
        const int v = value(c);
        if (v < 0)
            continue; // padding and line breaks
        acc = (acc << 6) | static_cast<std::uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>(acc >> bits));
        }
    }
    return out;
}

// Reads the SSH wire strings of a public key blob one after another.
class TBlobReader {
public:
    explicit TBlobReader(const std::vector<std::uint8_t>& blob) : FBlob(blob) {}
    bool Next(const std::uint8_t*& data, std::size_t& len)
    {
        if (FBlob.size() - FPos < 4)
            return false;
        len = (std::size_t(FBlob[FPos]) << 24) | (std::size_t(FBlob[FPos + 1]) << 16) |
              (std::size_t(FBlob[FPos + 2]) << 8) | std::size_t(FBlob[FPos + 3]);
        FPos += 4;
        if (FBlob.size() - FPos < len)
            return false;
        data = FBlob.data() + FPos;
        FPos += len;
        return true;
    }

private:
    const std::vector<std::uint8_t>& FBlob;
    std::size_t FPos = 0;
};

int MpintBits(const std::uint8_t* data, std::size_t len)
{
    std::size_t i = 0;
    while (i < len && data[i] == 0)
        ++i;
    if (i == len)
        return 0;
    int bits = static_cast<int>((len - i - 1) * 8);
    for (std::uint8_t top = data[i]; top != 0; top >>= 1)
        ++bits;
    return bits;
}

// RSA: "ssh-rsa", e, n; DSA: "ssh-dss", p, q, g, y. The size is that of n or p.
int ModulusBits(ssh_key key, int modulusIndex)
{
    char* raw = nullptr;
    if (ssh_pki_export_pubkey_base64(key, &raw) != SSH_OK || raw == nullptr)
        return 0;
    const TSshText b64(raw);
    const std::vector<std::uint8_t> blob = Base64Decode(b64.get());
    TBlobReader reader(blob);
    const std::uint8_t* data = nullptr;
    std::size_t len = 0;
    for (int i = 0; i <= modulusIndex; ++i)
        if (!reader.Next(data, len))
            return 0;
    return MpintBits(data, len);
}

// One local connection and the channel that carries it.
struct TTunnelLink {
    TUniqueFd Socket;
    TChannel Channel;
    bool Open = false;      // the server confirmed the channel
    bool LocalEof = false;  // the client sends nothing more (or cannot be forwarded)
    bool RemoteEof = false; // the server side sends nothing more
    bool ClientShut = false;
    bool Done = false;
    std::string ToClient; // read from the channel, not yet taken by the client
    std::size_t ToClientPos = 0;

    std::size_t Pending() const { return ToClient.size() - ToClientPos; }
};

} // namespace

int SSHKeyBits(ssh_key_struct* key)
{
    switch (ssh_key_type(key)) {
    case SSH_KEYTYPE_ED25519:
    case SSH_KEYTYPE_ED25519_CERT01:
    case SSH_KEYTYPE_SK_ED25519:
    case SSH_KEYTYPE_SK_ED25519_CERT01:
    case SSH_KEYTYPE_ECDSA_P256:
    case SSH_KEYTYPE_ECDSA_P256_CERT01:
    case SSH_KEYTYPE_SK_ECDSA:
    case SSH_KEYTYPE_SK_ECDSA_CERT01:
        return 256;
    case SSH_KEYTYPE_ECDSA_P384:
    case SSH_KEYTYPE_ECDSA_P384_CERT01:
        return 384;
    case SSH_KEYTYPE_ECDSA_P521:
    case SSH_KEYTYPE_ECDSA_P521_CERT01:
        return 521;
    case SSH_KEYTYPE_RSA:
        return ModulusBits(key, 2);
    case SSH_KEYTYPE_DSS:
        return ModulusBits(key, 1);
    default:
        return 0;
    }
}

// The forwarding: owns the session once Connect is done, and runs on its own
// thread because the database client blocks on its socket in the main
// thread. libssh sessions are not thread-safe, so after the hand-over only
// Run touches the session; the main thread only calls Stop and Alive.
class TSSHPump {
public:
    TSSHPump(TSession session, TUniqueFd listener, std::string destHost, int destPort, int localPort);
    ~TSSHPump();
    TSSHPump(const TSSHPump&) = delete;
    TSSHPump& operator=(const TSSHPump&) = delete;

    void Run() noexcept;
    // Any thread: makes Run return soon.
    void Stop() noexcept;
    bool Alive() const { return FAlive.load(); }

private:
    void Loop();
    bool AcceptClients();
    bool Service(TTunnelLink& link);
    bool OpenChannel(TTunnelLink& link);
    bool ClientToServer(TTunnelLink& link);
    bool ServerToClient(TTunnelLink& link);
    bool SessionLost() const;

    static int OnData(ssh_session, ssh_channel, void*, uint32_t, int, void* user);
    static void OnEofOrClose(ssh_session, ssh_channel, void* user);

    // Declared first so that it outlives every channel that points at it:
    // a channel freed before the server's close arrives still calls it.
    ssh_channel_callbacks_struct FCallbacks{};
    TSession FSession;
    TUniqueFd FWake;
    TUniqueFd FListener;
    std::unique_ptr<TSshEvent> FEvent;
    std::list<std::unique_ptr<TTunnelLink>> FLinks;
    std::string FDestHost;
    int FDestPort;
    int FLocalPort;
    std::atomic<bool> FAlive{true};
    // Bumped by the channel callbacks: the server's packets may arrive while
    // another channel is being served, and the loop must not sleep then.
    unsigned FActivity = 0;
};

TSSHPump::TSSHPump(TSession session, TUniqueFd listener, std::string destHost, int destPort, int localPort)
    : FSession(std::move(session)), FWake(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)), FListener(std::move(listener)),
      FDestHost(std::move(destHost)), FDestPort(destPort), FLocalPort(localPort)
{
    if (!FWake)
        throw ETabrelayError(std::string("SSH tunnel could not be set up: ") + std::strerror(errno));
    ssh_callbacks_init(&FCallbacks);
    FCallbacks.userdata = this;
    FCallbacks.channel_data_function = &TSSHPump::OnData;
    FCallbacks.channel_eof_function = &TSSHPump::OnEofOrClose;
    FCallbacks.channel_close_function = &TSSHPump::OnEofOrClose;
    // Every call must return at once: one thread serves all channels.
    ssh_set_blocking(FSession.get(), 0);
    FEvent = std::make_unique<TSshEvent>(FSession.get());
}

TSSHPump::~TSSHPump()
{
    // Channels before the event and the session (member order does it too;
    // spelled out because ssh_free would free the channels under us).
    FLinks.clear();
    FEvent.reset();
}

// The data stays in the channel's buffer (returning 0 consumes nothing) and
// is read when the client can take it, which keeps memory bounded.
int TSSHPump::OnData(ssh_session, ssh_channel, void*, uint32_t, int, void* user)
{
    ++static_cast<TSSHPump*>(user)->FActivity;
    return 0;
}

void TSSHPump::OnEofOrClose(ssh_session, ssh_channel, void* user)
{
    ++static_cast<TSSHPump*>(user)->FActivity;
}

void TSSHPump::Stop() noexcept
{
    const std::uint64_t one = 1;
    [[maybe_unused]] ssize_t n = ::write(FWake.Get(), &one, sizeof one);
}

void TSSHPump::Run() noexcept
{
    // A client gone away must give EPIPE, not end the program.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    try {
        Loop();
    } catch (const std::exception& e) {
        DebugQuietly(std::string("SSH tunnel stopped: ") + e.what());
    } catch (...) {
        DebugQuietly("SSH tunnel stopped.");
    }
    // Clients must see their connection end rather than wait for ever, and
    // new ones be refused.
    FLinks.clear();
    FListener.Close();
    FAlive = false;
}

bool TSSHPump::SessionLost() const
{
    return !ssh_is_connected(FSession.get()) || (ssh_get_status(FSession.get()) & (SSH_CLOSED | SSH_CLOSED_ERROR)) != 0;
}

void TSSHPump::Loop()
{
    std::vector<pollfd> fds;
    bool busy = false;
    for (;;) {
        fds.clear();
        fds.push_back({FWake.Get(), POLLIN, 0});
        fds.push_back({FListener.Get(), POLLIN, 0});
        short sshEvents = POLLIN;
        if (ssh_get_poll_flags(FSession.get()) & SSH_WRITE_PENDING)
            sshEvents |= POLLOUT;
        fds.push_back({ssh_get_fd(FSession.get()), sshEvents, 0});
        bool opening = false;
        for (const auto& link : FLinks) {
            // A client is not read before its channel is open, nor beyond the
            // window; sockets with nothing to wait for stay out of the set so
            // that a hang-up cannot make poll spin.
            if (!link->Open) {
                opening = true;
                if (ssh_channel_is_open(link->Channel.get()))
                    busy = true; // confirmed meanwhile
                continue;
            }
            short events = 0;
            if (!link->LocalEof && ssh_channel_window_size(link->Channel.get()) > 0)
                events |= POLLIN;
            if (link->Pending() > 0)
                events |= POLLOUT;
            if (events != 0)
                fds.push_back({link->Socket.Get(), events, 0});
        }
        // Nothing tells of a refused channel open that arrived while another
        // channel was served, so look again soon while one is pending. (A
        // window the server widened meanwhile is seen above, as the set is
        // built afresh.)
        const int timeout = busy ? 0 : opening ? 10 : -1;
        if (::poll(fds.data(), fds.size(), timeout) < 0 && errno != EINTR)
            throw ETabrelayError(std::string("poll failed: ") + std::strerror(errno));
        if (fds[0].revents != 0)
            return;

        const unsigned activity = FActivity;
        bool moved = false;
        if (ssh_event_dopoll(FEvent->Get(), 0) == SSH_ERROR && SessionLost()) {
            DebugQuietly("SSH tunnel: the session to the server was lost: " + LibraryError(FSession.get()));
            return;
        }
        if (fds[1].revents & POLLIN)
            moved |= AcceptClients();
        for (auto& link : FLinks)
            moved |= Service(*link);
        std::erase_if(FLinks, [](const auto& link) { return link->Done; });
        if (SessionLost()) {
            DebugQuietly("SSH tunnel: the session to the server was lost: " + LibraryError(FSession.get()));
            return;
        }
        busy = moved || FActivity != activity;
    }
}

bool TSSHPump::AcceptClients()
{
    bool accepted = false;
    for (;;) {
        TUniqueFd client(::accept4(FListener.Get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
        if (!client) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return accepted;
        }
        // Database protocols go back and forth in small messages.
        const int one = 1;
        ::setsockopt(client.Get(), IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        TChannel channel(ssh_channel_new(FSession.get()));
        if (!channel) {
            DebugQuietly("SSH tunnel: no channel for a local connection: " + LibraryError(FSession.get()));
            continue;
        }
        ssh_set_channel_callbacks(channel.get(), &FCallbacks);
        auto link = std::make_unique<TTunnelLink>();
        link->Socket = std::move(client);
        link->Channel = std::move(channel);
        FLinks.push_back(std::move(link));
        accepted = true;
    }
}

bool TSSHPump::Service(TTunnelLink& link)
{
    bool moved = false;
    if (!link.Open) {
        moved = OpenChannel(link);
        if (!link.Open)
            return moved;
    }
    moved |= ClientToServer(link);
    if (link.Done)
        return true;
    moved |= ServerToClient(link);
    if (link.Done)
        return true;
    if (link.RemoteEof && link.Pending() == 0) {
        if (!link.ClientShut) {
            ::shutdown(link.Socket.Get(), SHUT_WR);
            link.ClientShut = true;
            moved = true;
        }
        if (link.LocalEof || ssh_channel_is_closed(link.Channel.get())) {
            link.Done = true;
            moved = true;
        }
    }
    return moved;
}

bool TSSHPump::OpenChannel(TTunnelLink& link)
{
    const int rc = ssh_channel_open_forward(link.Channel.get(), FDestHost.c_str(), FDestPort, "127.0.0.1", FLocalPort);
    if (rc == SSH_AGAIN)
        return false;
    if (rc == SSH_OK) {
        link.Open = true;
        return true;
    }
    DebugQuietly("SSH tunnel: channel to " + FDestHost + ":" + std::to_string(FDestPort) +
                 " not opened, local connection closed: " + LibraryError(FSession.get()));
    link.Done = true;
    return true;
}

bool TSSHPump::ClientToServer(TTunnelLink& link)
{
    bool moved = false;
    char buf[kChunk];
    while (!link.LocalEof) {
        const uint32_t window = ssh_channel_window_size(link.Channel.get());
        if (window == 0)
            break;
        const ssize_t n = ::recv(link.Socket.Get(), buf, std::min<std::size_t>(window, sizeof buf), 0);
        if (n > 0) {
            moved = true;
            // At most the window was read, so a short write means the channel is gone.
            if (ssh_channel_write(link.Channel.get(), buf, static_cast<uint32_t>(n)) != n)
                link.LocalEof = true;
        } else if (n == 0) {
            moved = true;
            link.LocalEof = true;
            ssh_channel_send_eof(link.Channel.get());
        } else if (errno == EINTR) {
            continue;
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            break;
        } else {
            // Reset by the client: nothing can reach it any more either.
            link.Done = true;
            return true;
        }
    }
    return moved;
}

bool TSSHPump::ServerToClient(TTunnelLink& link)
{
    bool moved = false;
    char buf[kChunk];
    while (!link.RemoteEof && link.Pending() < kMaxPendingToClient) {
        const int n = ssh_channel_read_nonblocking(link.Channel.get(), buf, sizeof buf, 0);
        if (n > 0) {
            link.ToClient.append(buf, static_cast<std::size_t>(n));
            moved = true;
        } else if (n == 0 && !ssh_channel_is_eof(link.Channel.get()) && !ssh_channel_is_closed(link.Channel.get())) {
            break;
        } else {
            // End of data, a closed channel or an error all end this direction
            // once what was read has reached the client.
            link.RemoteEof = true;
            moved = true;
        }
    }
    while (link.Pending() > 0) {
        const ssize_t n =
            ::send(link.Socket.Get(), link.ToClient.data() + link.ToClientPos, link.Pending(), MSG_NOSIGNAL);
        if (n > 0) {
            link.ToClientPos += static_cast<std::size_t>(n);
            moved = true;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            break;
        } else {
            link.Done = true;
            return true;
        }
    }
    if (link.Pending() == 0) {
        link.ToClient.clear();
        link.ToClientPos = 0;
    }
    return moved;
}

namespace {

void SetOption(ssh_session s, ssh_options_e option, const void* value, const char* name)
{
    if (ssh_options_set(s, option, value) != SSH_OK)
        throw ETabrelayError(std::string("SSH option ") + name + " could not be set: " + LibraryError(s));
}

// Creates the known-hosts file with mode 0600 when missing, so that libssh
// only appends to it.
void PrepareKnownHostsFile(const std::string& path)
{
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty())
        std::filesystem::create_directories(parent, ec);
    if (ec)
        throw ETabrelayError("Cannot create \"" + parent.string() + "\": " + ec.message());
    TUniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (fd) {
        ::fchmod(fd.Get(), 0600); // whatever the umask
    } else if (errno != EEXIST) {
        throw ETabrelayError("Cannot create \"" + path + "\": " + std::strerror(errno));
    }
}

TUniqueFd ListenOnFreePort(int& port)
{
    for (int i = 0; i < kPortsToTry; ++i) {
        const int candidate = port + i;
        if (candidate <= 0 || candidate > 65535)
            break;
        TUniqueFd fd(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
        if (!fd)
            break;
        // Without it a port whose last connection is in TIME_WAIT counts as busy.
        const int one = 1;
        ::setsockopt(fd.Get(), SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<uint16_t>(candidate));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(fd.Get(), reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0 &&
            ::listen(fd.Get(), SOMAXCONN) == 0) {
            port = candidate;
            return fd;
        }
    }
    throw ETabrelayError("Can not use SSH tunneling: bing listen port error.");
}

} // namespace

TSSHConnection::TSSHConnection() = default;

TSSHConnection::~TSSHConnection()
{
    try {
        Disconnect();
    } catch (...) {
    }
}

bool TSSHConnection::Connected() const
{
    return FPump && FPump->Alive();
}

void TSSHConnection::Disconnect()
{
    if (FPump)
        FPump->Stop();
    if (FThread.joinable())
        FThread.join();
    if (FPump) {
        FPump.reset();
        TLog::Global().Debug("SSH tunnel on 127.0.0.1:" + std::to_string(LocalPort) + " closed.");
    }
}

namespace {

void CheckHostKey(ssh_session s, const std::string& host, int port, const std::string& knownHosts,
                  const std::function<bool(const std::string&)>& confirm)
{
    const ssh_known_hosts_e state = ssh_session_is_known_server(s);
    if (state == SSH_KNOWN_HOSTS_OK)
        return;
    if (state == SSH_KNOWN_HOSTS_ERROR)
        throw ETabrelayError("SSH host key of " + host + " could not be checked: " + LibraryError(s));

    ssh_key rawKey = nullptr;
    if (ssh_get_server_publickey(s, &rawKey) != SSH_OK)
        throw ETabrelayError("SSH host key of " + host + " could not be read: " + LibraryError(s));
    const TKey key(rawKey);
    unsigned char* rawHash = nullptr;
    std::size_t hashLen = 0;
    if (ssh_get_publickey_hash(key.get(), SSH_PUBLICKEY_HASH_SHA256, &rawHash, &hashLen) != 0)
        throw ETabrelayError("SSH host key of " + host + " could not be hashed: " + LibraryError(s));
    const THash hash(rawHash);
    const TSshText fingerprintText(ssh_get_fingerprint_hash(SSH_PUBLICKEY_HASH_SHA256, hash.get(), hashLen));
    const std::string fingerprint = fingerprintText ? fingerprintText.get() : "";

    if (state == SSH_KNOWN_HOSTS_CHANGED || state == SSH_KNOWN_HOSTS_OTHER)
        throw ETabrelayError("The host key of " + host +
                             " has changed (possible man-in-the-middle attack); fingerprint now: " + fingerprint +
                             "; remove the old entry from " + knownHosts + " if the change is expected.");

    // SSH_KNOWN_HOSTS_UNKNOWN, or NOT_FOUND
    if (!confirm)
        throw ETabrelayError("The host key of the SSH server " + host + ":" + std::to_string(port) +
                             " is not known (fingerprint " + fingerprint +
                             ") and nobody can confirm it in this run. Log on once from the window to accept it, "
                             "or add the server's key to " +
                             knownHosts + " (e.g. with: ssh-keyscan -p " + std::to_string(port) + " " + host + " >> " +
                             ShellQuote(knownHosts) + ").");
    // Everything the user needs to compare the key with what the server's
    // administrator published.
    const char* type = ssh_key_type_to_char(ssh_key_type(key.get()));
    const std::string text = "The authenticity of server can not be verified.\r\n"
                             "Server: " +
                             host + ":" + std::to_string(port) + ".\r\n" + "Key type: " + (type ? type : "unknown") +
                             ".\r\n" + "Fingerprint for the key received from server: " + fingerprint + ".\r\n" +
                             "Key length: " + std::to_string(SSHKeyBits(key.get())) + " bits.\r\n" +
                             "Are you sure you want to continue connecting?";
    if (!confirm(text))
        throw ETabrelayError("The server's host key was not accepted.");
    PrepareKnownHostsFile(knownHosts);
    if (ssh_session_update_known_hosts(s) != SSH_OK)
        throw ETabrelayError("The server's host key could not be stored in " + knownHosts + ": " + LibraryError(s));
}

} // namespace

void TSSHConnection::Connect()
{
    Disconnect();
    const std::string knownHosts = KnownHostsFile.empty() ? AppDataFolder("Tabrelay") + "known_hosts" : KnownHostsFile;
    const std::string where = Host + ":" + std::to_string(Port);
    TLog::Global().Debug("SSH: connecting to " + UserName + "@" + where);

    TSession session(ssh_new());
    if (!session)
        throw ETabrelayError("SSH connect to " + where + " failed: no session could be created.");
    ssh_session s = session.get();
    const bool processConfig = false;
    const long timeout = kConnectTimeoutSeconds;
    const int port = Port;
    const int noDelay = 1;
    SetOption(s, SSH_OPTIONS_PROCESS_CONFIG, &processConfig, "ProcessConfig");
    SetOption(s, SSH_OPTIONS_HOST, Host.c_str(), "Host");
    SetOption(s, SSH_OPTIONS_PORT, &port, "Port");
    SetOption(s, SSH_OPTIONS_USER, UserName.c_str(), "User");
    SetOption(s, SSH_OPTIONS_KNOWNHOSTS, knownHosts.c_str(), "KnownHosts");
    SetOption(s, SSH_OPTIONS_GLOBAL_KNOWNHOSTS, "/dev/null", "GlobalKnownHosts");
    SetOption(s, SSH_OPTIONS_TIMEOUT, &timeout, "Timeout");
    // Database traffic is small messages back and forth.
    SetOption(s, SSH_OPTIONS_NODELAY, &noDelay, "NoDelay");

    if (ssh_connect(s) != SSH_OK)
        throw ETabrelayError("SSH connect to " + where + " failed: " + LibraryError(s));
    // Before authentication: a password goes only to a server we trust.
    CheckHostKey(s, Host, Port, knownHosts, ConfirmHostKey);

    const bool byPassword = SameText(AuthKind, "Password");
    const int auth = byPassword
                         ? ssh_userauth_password(s, nullptr, Password.c_str())
                         : ssh_userauth_publickey_auto(s, nullptr, Password.empty() ? nullptr : Password.c_str());
    if (auth != SSH_AUTH_SUCCESS) {
        std::string why = auth == SSH_AUTH_DENIED    ? (byPassword ? "password not accepted" : "no key accepted")
                          : auth == SSH_AUTH_PARTIAL ? "the server asks for further authentication"
                                                     : "";
        const std::string library = ssh_get_error(s);
        if (!library.empty())
            why += (why.empty() ? "" : " (") + library + (why.empty() ? "" : ")");
        throw ETabrelayError("SSH authentication of user " + UserName + " at " + Host + " failed: " + why);
    }

    int localPort = LocalPort;
    TUniqueFd listener = ListenOnFreePort(localPort);
    LocalPort = localPort;

    auto pump = std::make_unique<TSSHPump>(std::move(session), std::move(listener), Host, DestPort, LocalPort);
    FThread = std::thread(&TSSHPump::Run, pump.get());
    FPump = std::move(pump);
    TLog::Global().Debug("SSH tunnel: 127.0.0.1:" + std::to_string(LocalPort) + " -> " + Host + ":" +
                         std::to_string(DestPort) + " through " + where);
}
