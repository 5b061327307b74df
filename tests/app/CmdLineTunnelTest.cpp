// An unattended run whose source logs on through the SSH tunnel.
#include "CmdLineRun.h"
#include "db/USSHConnection.h"
#include "model/UNItemDestSetOptions.h"
#include "model/UNItemSourceSetOptions.h"
#include "model/UNToNItemMapOptions.h"
#include "model/USchemaChoiceOptions.h"
#include "model/USchemaContainOptions.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// A command-line run fixture that adds an SSH server for the source's tunnel.
class CmdLineTunnel : public CmdLineRun {
protected:
    void SetUp() override
    {
        CmdLineRun::SetUp();
        // The SSH requirement is checked only once the base setup has gone through.
        if (IsSkipped() || HasFailure())
            return;
        // The macro provides ssh, which is kept in Ssh for the helpers below.
        TABRELAY_REQUIRE_SSH(ssh);
        Ssh = ssh;
    }

    // A session whose SourceDB section reaches the stand-in through the sshd.
    std::string TunnelSession(const std::string& file)
    {
        // Only the source goes through the tunnel, and the target section below is saved
        // unchanged. The ports are strings and std::stoi converts them, throwing if one is not a
        // number.
        TOracleDBLogonOption source = SourceOption();
        source.UseSSH = true;
        source.SSHOption.SSHHost = Ssh.host;
        source.SSHOption.SSHPort = std::stoi(Ssh.port);
        source.SSHOption.SSHUserName = Ssh.user;
        source.SSHOption.SSHPassword = Ssh.password;
        source.SaveToIni(file, "SourceDB");
        TargetOption().SaveToIni(file, "TargetDB");
        // Returns the same file name, so a call can wrap SaveSession or a file saved earlier.
        return file;
    }

    // As the user does once, in the window; the run's known-hosts file is
    // the same per-user file.
    void AcceptServerKey() const
    {
        TSSHConnection accept;
        accept.Host = Ssh.host;
        accept.Port = std::stoi(Ssh.port);
        accept.UserName = Ssh.user;
        accept.Password = Ssh.password;
        accept.DestPort = std::stoi(Ora.port);
        // Accepts whatever key the server shows, which stores it for later runs.
        accept.ConfirmHostKey = [](const std::string&) { return true; };
        accept.Connect();
        accept.Disconnect();
    }

    testenv::SshServer Ssh;
};

} // namespace

TEST_F(CmdLineTunnel, SourceLogsOnThroughTheTunnelOnceItsKeyIsKnown)
{
    const std::string session = TunnelSession(SaveSession("tunnel.uld"));

    // Nobody can confirm an unknown server key in an unattended run.
    EXPECT_EQ(Run({"session=" + session}).Status, 1);
    // The failed logon is the only line in the log.
    TLines lines = LogLines(Log());
    ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
    EXPECT_TRUE(
        lines[0].starts_with("[error]\tCan not logon Source DB: Can not via ini login database . At SSH connect: "))
        << lines[0];
    EXPECT_NE(lines[0].find("SHA256:"), std::string::npos) << lines[0]; // the key's fingerprint
    // The SSH password never appears in the error text.
    EXPECT_EQ(lines[0].find(Ssh.password), std::string::npos);
    // Nothing was copied.
    EXPECT_EQ(Rows("wide"), 0);

    AcceptServerKey();

    EXPECT_EQ(Run({"session=" + session}).Status, 0);
    lines = LogLines(Log());
    ASSERT_FALSE(lines.empty());
    // With the key known, the log starts with the session's name, as in a clean run.
    EXPECT_EQ(lines[0], "[info]\t" + session);
    EXPECT_EQ(Rows("wide"), 5);
}

TEST_F(CmdLineTunnel, UnitsAtOnceEachConnectThroughTheRunsTunnel)
{
    // A schema session of three tables, each mapped to a target table the run creates.
    auto schema = Sessions->NewSession(*TConvertTypeOptions::FromConvertType("TableSetToTableSet"));
    auto& chooser =
        dynamic_cast<TSchemaChoiceOptions&>(dynamic_cast<TNItemSourceSetOptions&>(schema->SourceSet()).Chooser());
    chooser.SchemaOptions().SourceSchema = "TR_SAMPLE";
    auto& container =
        dynamic_cast<TSchemaContainOptions&>(dynamic_cast<TNItemDestSetOptions&>(schema->DestSet()).Container());
    container.SetDestSchema(Target);
    container.SetImportMode("Append");
    auto& map = dynamic_cast<TNToNItemMapOptions&>(schema->ItemMap());
    for (const char* t : {"CUSTOMERS", "ORDERS", "DATES"}) {
        chooser.ItemsOptions().SelectedItems.Add(t);
        map.Items.push_back({true, t, "To Be Created"});
    }
    const std::string file = Home.Dir().File("tunnel.ula");
    schema->SaveToFile(file);
    AcceptServerKey();

    // The tunnel's sections are added to the saved .ula file, and three units run at once.
    EXPECT_EQ(Run({"session=" + TunnelSession(file), "parallel=3"}).Status, 0);
    const TLines lines = LogLines(Log());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Succeeded 3 tables"), lines.end())
        << ::testing::PrintToString(lines);
    // 5 + 5 + 7 = 17 rows, so every unit copied all of its table.
    EXPECT_EQ(Rows("CUSTOMERS") + Rows("ORDERS") + Rows("DATES"), 5 + 5 + 7);
}
