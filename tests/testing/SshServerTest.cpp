/*
 * Checks the test sshd through libssh: password logon with the right and with a wrong password,
 * and TCP forwarding through the server. SetUp gives each test a fresh folder that holds its own
 * known_hosts, so Connect always meets the host as unknown and records its key. TearDown removes
 * the folder afterwards. Sessions and channels are unique_ptrs whose deleters disconnect or close
 * before freeing.
 */
#include <libssh/libssh.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "support/TestEnv.h"

namespace {

struct SessionDeleter {
    void operator()(ssh_session s) const
    {
        ssh_disconnect(s);
        ssh_free(s);
    }
};
using Session = std::unique_ptr<ssh_session_struct, SessionDeleter>;

struct ChannelDeleter {
    void operator()(ssh_channel c) const
    {
        ssh_channel_close(c);
        ssh_channel_free(c);
    }
};
using Channel = std::unique_ptr<ssh_channel_struct, ChannelDeleter>;

class SshServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string tmpl = (std::filesystem::temp_directory_path() / "tabrelay-ssh-XXXXXX").string();
        // mkdtemp fills in the X's in place; on failure the ASSERT leaves dir_ empty.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override
    {
        // dir_ stays empty when SetUp failed, so then there is nothing to remove.
        if (!dir_.empty())
            std::filesystem::remove_all(dir_);
    }

    // Connects with a known-hosts file of the test's own and accepts the
    // server's key, as the program does on a first visit.
    Session Connect(const testenv::SshServer& ssh)
    {
        Session s(ssh_new());
        const std::string knownHosts = (dir_ / "known_hosts").string();
        const long timeoutSeconds = 10;
        const bool noConfig = false;
        // Passing false to SSH_OPTIONS_PROCESS_CONFIG keeps the user's ssh config files from
        // changing host, port, user or key checks.
        EXPECT_EQ(ssh_options_set(s.get(), SSH_OPTIONS_PROCESS_CONFIG, &noConfig), SSH_OK);
        EXPECT_EQ(ssh_options_set(s.get(), SSH_OPTIONS_HOST, ssh.host.c_str()), SSH_OK);
        EXPECT_EQ(ssh_options_set(s.get(), SSH_OPTIONS_PORT_STR, ssh.port.c_str()), SSH_OK);
        EXPECT_EQ(ssh_options_set(s.get(), SSH_OPTIONS_USER, ssh.user.c_str()), SSH_OK);
        EXPECT_EQ(ssh_options_set(s.get(), SSH_OPTIONS_TIMEOUT, &timeoutSeconds), SSH_OK);
        EXPECT_EQ(ssh_options_set(s.get(), SSH_OPTIONS_KNOWNHOSTS, knownHosts.c_str()), SSH_OK);
        // /dev/null as the global known-hosts file keeps a system-wide entry from making the host
        // count as known.
        EXPECT_EQ(ssh_options_set(s.get(), SSH_OPTIONS_GLOBAL_KNOWNHOSTS, "/dev/null"), SSH_OK);
        if (ssh_connect(s.get()) != SSH_OK) {
            ADD_FAILURE() << "connect to " << ssh.host << ":" << ssh.port << ": " << ssh_get_error(s.get());
            // An empty Session tells callers to stop, which they do with ASSERT_TRUE.
            return nullptr;
        }
        const ssh_known_hosts_e known = ssh_session_is_known_server(s.get());
        // The known_hosts file is new, so the server must be unknown or the file absent. Any other
        // answer means something outside the test recognised or rejected the key.
        EXPECT_TRUE(known == SSH_KNOWN_HOSTS_UNKNOWN || known == SSH_KNOWN_HOSTS_NOT_FOUND) << known;
        // This writes the server's key into the test's own known_hosts, as a first visit does.
        EXPECT_EQ(ssh_session_update_known_hosts(s.get()), SSH_OK) << ssh_get_error(s.get());
        return s;
    }

    std::filesystem::path dir_;
};

TEST_F(SshServerTest, PasswordLogonSucceedsWithEnvPassword)
{
    TABRELAY_REQUIRE_SSH(ssh);
    Session s = Connect(ssh);
    ASSERT_TRUE(s);
    EXPECT_EQ(ssh_userauth_password(s.get(), nullptr, ssh.password.c_str()), SSH_AUTH_SUCCESS)
        << ssh_get_error(s.get());
}

TEST_F(SshServerTest, PasswordLogonFailsWithWrongPassword)
{
    TABRELAY_REQUIRE_SSH(ssh);
    Session s = Connect(ssh);
    ASSERT_TRUE(s);
    // A denial, rather than an error, shows that the server checked the password.
    EXPECT_EQ(ssh_userauth_password(s.get(), nullptr, (ssh.password + "x").c_str()), SSH_AUTH_DENIED);
}

// Tunnel tests depend on forwarding; reach the sshd's own port through it
// and read its greeting.
TEST_F(SshServerTest, ForwardsTcpToLoopback)
{
    TABRELAY_REQUIRE_SSH(ssh);
    Session s = Connect(ssh);
    ASSERT_TRUE(s);
    ASSERT_EQ(ssh_userauth_password(s.get(), nullptr, ssh.password.c_str()), SSH_AUTH_SUCCESS)
        << ssh_get_error(s.get());

    Channel channel(ssh_channel_new(s.get()));
    ASSERT_TRUE(channel);
    // Opens a direct-tcpip channel to the sshd's own port on the server's loopback. The last two
    // arguments are the originating address and port reported to the server.
    ASSERT_EQ(ssh_channel_open_forward(channel.get(), "127.0.0.1", std::stoi(ssh.port), "127.0.0.1", 0), SSH_OK)
        << ssh_get_error(s.get());
    char buf[64] = {};
    // Reads at most 63 bytes, so buf keeps a terminating zero, and waits up to 10000 ms. A timeout
    // or end of file gives 0 and an error gives a negative value, and both fail the assert.
    const int n = ssh_channel_read_timeout(channel.get(), buf, sizeof buf - 1, 0, 10000);
    ASSERT_GT(n, 0) << ssh_get_error(s.get());
    // rfind at position 0 is a prefix test: an SSH server's greeting starts with "SSH-".
    EXPECT_EQ(std::string(buf, n).rfind("SSH-", 0), 0u) << std::string(buf, n);
}

} // namespace
