// An unattended run whose source logs on through the SSH tunnel.
#include "CmdLineRun.h"
#include "db/USSHConnection.h"

#include <gtest/gtest.h>

namespace {

class CmdLineTunnel : public CmdLineRun {
protected:
    void SetUp() override
    {
        CmdLineRun::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        TABRELAY_REQUIRE_SSH(ssh);
        Ssh = ssh;
    }

    // A session whose SourceDB section reaches the stand-in through the sshd.
    std::string TunnelSession()
    {
        const std::string file = SaveSession("tunnel.uld");
        TOracleDBLogonOption source = SourceOption();
        source.UseSSH = true;
        source.SSHOption.SSHHost = Ssh.host;
        source.SSHOption.SSHPort = std::stoi(Ssh.port);
        source.SSHOption.SSHUserName = Ssh.user;
        source.SSHOption.SSHPassword = Ssh.password;
        source.SaveToIni(file, "SourceDB");
        TargetOption().SaveToIni(file, "TargetDB");
        return file;
    }

    testenv::SshServer Ssh;
};

} // namespace

TEST_F(CmdLineTunnel, SourceLogsOnThroughTheTunnelOnceItsKeyIsKnown)
{
    const std::string session = TunnelSession();

    // Nobody can confirm an unknown server key in an unattended run.
    EXPECT_EQ(Run({"session=" + session}).Status, 1);
    TLines lines = LogLines(Log());
    ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
    EXPECT_TRUE(
        lines[0].starts_with("[error]\tCan not logon Source DB: Can not via ini login database . At SSH connect: "))
        << lines[0];
    EXPECT_NE(lines[0].find("SHA256:"), std::string::npos) << lines[0]; // the key's fingerprint
    EXPECT_EQ(lines[0].find(Ssh.password), std::string::npos);
    EXPECT_EQ(Rows("wide"), 0);

    // The user accepted the key once, in the window; the run's known-hosts
    // file is the same per-user file.
    TSSHConnection accept;
    accept.Host = Ssh.host;
    accept.Port = std::stoi(Ssh.port);
    accept.UserName = Ssh.user;
    accept.Password = Ssh.password;
    accept.DestPort = std::stoi(Ora.port);
    accept.ConfirmHostKey = [](const std::string&) { return true; };
    accept.Connect();
    accept.Disconnect();

    EXPECT_EQ(Run({"session=" + session}).Status, 0);
    lines = LogLines(Log());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "[info]\t" + session);
    EXPECT_EQ(Rows("wide"), 5);
}
