/*
 * Drives the logon dialogs through their named child widgets the way a user would: it fills line
 * edits, clicks buttons, and reads the status label and its colour. Each test builds a form over a
 * TDBObjectFactory with GetLogonForm, or a TDBToDBLogonForm over a source and a target factory. It
 * then checks the factory's logon state, the recent-connection keys written under the registry
 * lists, and the message boxes and reports that TScriptedDialogs caught. The fixture sets up the
 * application and the providers before any form exists. It also gives each test its own home, so
 * the recent lists and known SSH hosts start empty.
 */
#include "dac/UConnection.h"
#include "dac/UUniProviders.h"
#include "db/UDBLogon.h"
#include "db/UDBObjectFactory.h"
#include "db/UPasswordCipher.h"
#include "db/USSHConnection.h"
#include "db/postgres/UPostgresDBLogonOption.h"
#include "settings/URegistry.h"
#include "support/DbConnect.h"
#include "support/SshServerKeys.h"
#include "support/TempDir.h"
#include "support/TestEnv.h"
#include "support/UiTestApp.h"
#include "ui/logon/UDBToDBLogonForm.h"
#include "ui/logon/ULogonFormFactory.h"
#include "util/UStrUtils.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <stdexcept>
#include <unistd.h>

namespace {

// Registry keys under which the logon forms keep one subkey per recent connection, next to values
// such as LastServer and LastSourceServer.
const std::string PostgresList = "Software\\Kestrova\\PostgresList";
const std::string OracleList = "Software\\Kestrova\\OracleList";

// Looks up a descendant by type and object name. It throws rather than returning null, so a
// renamed or missing control fails the test with the control's name instead of dereferencing null.
template <class T> T& Child(const QObject& parent, const char* name)
{
    T* child = parent.findChild<T*>(name);
    if (child == nullptr)
        throw std::runtime_error(std::string("no control ") + name);
    return *child;
}

void SetText(const QObject& form, const char* edit, const std::string& text)
{
    Child<QLineEdit>(form, edit).setText(QString::fromStdString(text));
}

std::string Text(const QObject& form, const char* edit)
{
    return Child<QLineEdit>(form, edit).text().toStdString();
}

// QTest sends a real press and release, so the button's clicked signal runs the same slot a user's
// click would.
void Click(const QObject& form, const char* button)
{
    QTest::mouseClick(&Child<QPushButton>(form, button), Qt::LeftButton);
}

// The status label lblConnect carries the outcome twice: once as text and once as the WindowText
// colour of its palette.
std::string Status(const QObject& form)
{
    return Child<QLabel>(form, "lblConnect").text().toStdString();
}

QColor StatusColor(const QObject& form)
{
    return Child<QLabel>(form, "lblConnect").palette().color(QPalette::WindowText);
}

// Loose thresholds, so any strong red passes whatever its exact shade. For example, (200, 30, 30)
// counts as red, but (200, 100, 0) does not, because its green is 60 or more.
bool IsRed(const QColor& c)
{
    return c.red() > 150 && c.green() < 60 && c.blue() < 60;
}

// Green needs more than 100 in the green channel and little of the other two, so a dark green such
// as (0, 128, 0) passes.
bool IsGreen(const QColor& c)
{
    return c.green() > 100 && c.red() < 60 && c.blue() < 60;
}

std::vector<std::string> Items(const QComboBox& box)
{
    std::vector<std::string> items;
    items.reserve(static_cast<std::size_t>(box.count()));
    for (int i = 0; i < box.count(); ++i)
        items.push_back(box.itemText(i).toStdString());
    return items;
}

bool Contains(const std::vector<std::string>& items, const std::string& item)
{
    return std::find(items.begin(), items.end(), item) != items.end();
}

// One name per saved connection: the subkeys directly under the given list.
std::vector<std::string> SavedNames(const std::string& list)
{
    return RegSubKeys(list).Items();
}

// The name a Postgres entry is saved under, user@server:port:database. For example, user "tr",
// server "localhost", port "5432" and database "app" give "tr@localhost:5432:app". The server is
// passed apart from pg so a saved entry can name a host other than pg.host, as the SSH test does.
std::string PostgresName(const testenv::PgServer& pg, const std::string& server)
{
    return pg.user + "@" + server + ":" + pg.port + ":" + pg.database;
}

// The database field is an editable combo box, not a line edit, so its text goes in through
// setEditText.
void FillPostgres(const QObject& form, const testenv::PgServer& pg, const std::string& password)
{
    SetText(form, "edServer", pg.host);
    SetText(form, "edtPort", pg.port);
    SetText(form, "edUsername", pg.user);
    SetText(form, "edPassword", password);
    Child<QComboBox>(form, "cbbDatabase").setEditText(QString::fromStdString(pg.database));
}

// Chooses TCP/IP before filling, since the server, port and database edits belong to that
// protocol. The Oracle edits are named with "edt", unlike the Postgres "edServer" and
// "edUsername".
void FillOracleTcpIp(const QObject& form, const testenv::PgServer& ora)
{
    Child<QRadioButton>(form, "rbTcpIpConnect").click();
    SetText(form, "edtServer", ora.host);
    SetText(form, "edtPort", ora.port);
    SetText(form, "edtDatabase", ora.database);
    SetText(form, "edtUsername", ora.user);
    SetText(form, "edtPassword", ora.password);
}

// The focus checks only hold for a widget in the active window, so this waits for activation. A
// failed ASSERT here returns from this helper only, and the calling test goes on.
void ShowActive(QWidget& window)
{
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

class LogonForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The application must exist before any widget. The providers are registered so the
        // factories can be made by the names "Postgres" and "Oracle".
        UiTestApp();
        RegisterUniProviders();
    }

    // The recent list and the known SSH hosts of a user of this test only.
    TIsolatedHome Home;
    // Catches message boxes and reports instead of showing them. Messages and Texts() hold what
    // was asked, Reports what was reported, and Answers the replies handed out in order.
    TScriptedDialogs Dialogs;
};

} // namespace

TEST_F(LogonForm, PostgresTellsAFailureInRedAndASuccessInGreen)
{
    TABRELAY_REQUIRE_PG(pg);
    TDBObjectFactory factory("Postgres");
    auto form = GetLogonForm(factory);
    // In config mode the button tests the connection and the form stays open, as the checks after
    // the success show.
    form->SetFormUseMode(TFormUseMode::fumConfig);
    form->show();
    EXPECT_EQ(Text(*form, "edServer"), "localhost"); // nothing saved yet
    EXPECT_EQ(Child<QPushButton>(*form, "btnConnect").text(), "Test Connection");
    EXPECT_EQ(Status(*form), "");

    // A wrong password first. The failure must reach the status label in red, must not become a
    // report, and must save nothing.
    FillPostgres(*form, pg, "wrong");
    Click(*form, "btnConnect");
    // The everyday mistake is told in the status, not as a fault of the program.
    EXPECT_TRUE(Status(*form).starts_with("Cannot Connect: ")) << Status(*form);
    EXPECT_NE(Status(*form).find("password authentication failed"), std::string::npos) << Status(*form);
    // The typed password must never be echoed in the status text.
    EXPECT_EQ(Status(*form).find("wrong"), std::string::npos) << Status(*form);
    EXPECT_TRUE(IsRed(StatusColor(*form))) << StatusColor(*form).name().toStdString();
    EXPECT_TRUE(Dialogs.Reports.empty());
    EXPECT_FALSE(factory.GetLogon().IsConnected());
    EXPECT_TRUE(SavedNames(PostgresList).empty());

    // A second try on the same form with the right password: the status turns green, the form
    // stays visible and the entry is saved and preselected.
    SetText(*form, "edPassword", pg.password);
    Click(*form, "btnConnect");
    EXPECT_EQ(Status(*form), "Successful!");
    EXPECT_TRUE(IsGreen(StatusColor(*form))) << StatusColor(*form).name().toStdString();
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(factory.GetLogon().IsConnected());
    const std::string name = PostgresName(pg, pg.host);
    EXPECT_EQ(SavedNames(PostgresList), std::vector<std::string>{name});
    // LastServer names the entry used last, which a new form selects in cbbRecentDatabases.
    EXPECT_EQ(ReadRegString(PostgresList, "LastServer"), name);
    EXPECT_EQ(Child<QComboBox>(*form, "cbbRecentDatabases").currentText().toStdString(), name);
    EXPECT_TRUE(Dialogs.Reports.empty());
}

TEST_F(LogonForm, RecentEntryKeepsThePasswordOnlyWhenSavePasswordIsChecked)
{
    TABRELAY_REQUIRE_PG(pg);
    const std::string name = PostgresName(pg, pg.host);
    // Both passes share this test's registry and save under the same name, so the second pass
    // overwrites the first entry's Password value.
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save ? "Save Password" : "no Save Password");
        TDBObjectFactory factory("Postgres");
        {
            auto form = GetLogonForm(factory);
            form->show();
            FillPostgres(*form, pg, pg.password);
            Child<QCheckBox>(*form, "chkSavePassword").setChecked(save);
            Click(*form, "btnConnect");
            // With no use mode set, a successful connect reports "Connected." and accepts the
            // dialog, unlike config mode above.
            EXPECT_EQ(Status(*form), "Connected.");
            EXPECT_FALSE(form->isVisible()); // a logon of its own closes
            EXPECT_EQ(form->result(), QDialog::Accepted);
        }
        const std::string stored = RegReadValues(PostgresList + "\\" + name).Values("Password");
        if (save) {
            // With Save Password checked, the stored value is not the plain text, but
            // TPasswordCipher::Decrypt turns it back into the password.
            EXPECT_NE(stored, pg.password);
            EXPECT_EQ(TPasswordCipher::Decrypt(stored), pg.password);
        } else {
            EXPECT_EQ(stored, "");
        }

        // Disconnecting first lets the new form open as "Not Connected." with every field taken
        // from the last entry.
        factory.GetLogon().Disconnect();
        auto again = GetLogonForm(factory);
        again->show();
        EXPECT_EQ(Status(*again), "Not Connected.");
        EXPECT_EQ(Child<QComboBox>(*again, "cbbRecentDatabases").currentText().toStdString(), name);
        EXPECT_EQ(Text(*again, "edServer"), pg.host);
        EXPECT_EQ(Text(*again, "edUsername"), pg.user);
        EXPECT_EQ(Child<QComboBox>(*again, "cbbDatabase").currentText().toStdString(), pg.database);
        EXPECT_EQ(Text(*again, "edPassword"), save ? pg.password : "");
        EXPECT_EQ(Child<QCheckBox>(*again, "chkSavePassword").isChecked(), save);
    }
}

TEST_F(LogonForm, OracleInputChecksNameAndFocusTheMissingField)
{
    TDBObjectFactory factory("Oracle");
    // Each case names the protocol radio button, the field to blank, the text to put there and the
    // single message expected.
    struct TCase {
        const char* protocol;
        const char* field;
        const char* value;
        const char* message;
    } cases[] = {
        {"rbTcpIpConnect", "edtUsername", " ", "Please input Username"},
        {"rbTcpIpConnect", "edtPassword", "", "Please input Password"},
        {"rbTcpIpConnect", "edtServer", "", "Please input Server IP"},
        {"rbTcpIpConnect", "edtPort", "", "Please input Port"},
        {"rbTcpIpConnect", "edtDatabase", "", "Please input Database"},
        {"rbOciConnect", "edtPassword", "", "Please input Password"},
        {"rbOciConnect", "cbbAliases", "", "Please select or input Database"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.protocol) + " " + c.field);
        // Cleared each pass, so Texts() holds only this case's message.
        Dialogs.Messages.clear();
        auto form = GetLogonForm(factory);
        // Shown active, because hasFocus below is only true for a widget in the active window.
        ShowActive(*form);
        Child<QRadioButton>(*form, c.protocol).click();
        for (const char* edit : {"edtUsername", "edtPassword", "edtServer", "edtPort", "edtDatabase"})
            SetText(*form, edit, edit == std::string("edtPort") ? "1521" : "x");
        auto& aliases = Child<QComboBox>(*form, "cbbAliases");
        // An alias is always set, so the OCI cases fail only on the field they blank.
        aliases.setEditText("ALIAS");
        // cbbAliases is a combo box, and every other field is a line edit.
        if (c.field == std::string("cbbAliases"))
            aliases.setEditText(c.value);
        else
            SetText(*form, c.field, c.value);

        Click(*form, "btnConnect");
        EXPECT_EQ(Dialogs.Texts(), std::vector<std::string>{c.message});
        // Besides the message, the form must put focus on the field that was missing, and it must
        // not try to connect.
        EXPECT_TRUE(Child<QWidget>(*form, c.field).hasFocus());
        EXPECT_EQ(Status(*form), "Not Connected.");
        EXPECT_TRUE(Dialogs.Reports.empty());
    }
}

TEST_F(LogonForm, OracleFailureThroughTheClientSuggestsTcpIp)
{
    // The oci backend is forced and ORACLE_HOME is given no value. Both protocols are then
    // expected to fail in the status, never as a report.
    TScopedEnv backend("TABRELAY_ORACLE_BACKEND", "oci");
    TScopedEnv home("ORACLE_HOME", nullptr);
    TDBObjectFactory factory("Oracle");
    const std::string hint =
        "\r\nCan not connect with protocol \"OCI Connect\", please try with protocol \"TCP/IP Connect\".";
    for (const char* protocol : {"rbOciConnect", "rbTcpIpConnect"}) {
        SCOPED_TRACE(protocol);
        // Cleared each pass, so the emptiness check covers only this protocol's attempt.
        Dialogs.Reports.clear();
        auto form = GetLogonForm(factory);
        form->show();
        Child<QRadioButton>(*form, protocol).click();
        SetText(*form, "edtUsername", "scott");
        SetText(*form, "edtPassword", "tiger");
        SetText(*form, "edtDatabase", "ORCL");
        Child<QComboBox>(*form, "cbbAliases").setEditText("ORCL");
        Click(*form, "btnConnect");
        EXPECT_TRUE(Status(*form).starts_with("Cannot Connect: ")) << Status(*form);
        EXPECT_TRUE(Dialogs.Reports.empty());
        // The hint is written with CRLF, but the status shows LF, so it is converted first. It
        // must end the status only after an OCI Connect attempt.
        EXPECT_EQ(Status(*form).ends_with(ReplaceAll(hint, "\r\n", "\n")), protocol == std::string("rbOciConnect"))
            << Status(*form);
    }
}

TEST_F(LogonForm, OracleConnectsToTheStandinAndComesBackToTheEntry)
{
    TABRELAY_REQUIRE_ORA_STANDIN(ora);
    TScopedEnv backend("TABRELAY_ORACLE_BACKEND", "standin");
    TDBObjectFactory factory("Oracle");
    {
        auto form = GetLogonForm(factory);
        form->show();
        FillOracleTcpIp(*form, ora);
        Child<QComboBox>(*form, "cbbConnectAs").setCurrentText("Normal");
        Click(*form, "btnConnect");
        // gtest streams Reports[0] only when the expectation fails, that is, only when Reports is
        // not empty.
        EXPECT_TRUE(Dialogs.Reports.empty()) << Dialogs.Reports[0];
        EXPECT_EQ(Status(*form), "Connected.");
    }
    // The logon's own connection must be usable for queries after the form has gone.
    ASSERT_TRUE(factory.GetLogon().IsConnected());
    EXPECT_EQ(QueryRows(factory.GetConnection(), "select count(*) from \"EVENTS\"", ""),
              std::vector<std::string>{"5000"});
    // Oracle entries follow the same user@host:port:database form as the Postgres ones.
    const std::string name = ora.user + "@" + ora.host + ":" + ora.port + ":" + ora.database;
    EXPECT_EQ(SavedNames(OracleList), std::vector<std::string>{name});

    factory.GetLogon().Disconnect();
    // The new form, not even shown, restores the protocol, every field and Connect As from the
    // saved entry. The password comes back empty because Save Password was never checked here.
    auto again = GetLogonForm(factory);
    EXPECT_TRUE(Child<QRadioButton>(*again, "rbTcpIpConnect").isChecked());
    EXPECT_EQ(Text(*again, "edtServer"), ora.host);
    EXPECT_EQ(Text(*again, "edtPort"), ora.port);
    EXPECT_EQ(Text(*again, "edtDatabase"), ora.database);
    EXPECT_EQ(Text(*again, "edtUsername"), ora.user);
    EXPECT_EQ(Text(*again, "edtPassword"), "");
    EXPECT_EQ(Child<QComboBox>(*again, "cbbConnectAs").currentText(), "Normal");
}

TEST_F(LogonForm, BothSidesOkNamesTheSideToLogOnToAndAcceptsWhenBothAre)
{
    TABRELAY_REQUIRE_PG(pg);
    TABRELAY_REQUIRE_ORA_STANDIN(ora);
    TScopedEnv backend("TABRELAY_ORACLE_BACKEND", "standin");
    TDBObjectFactory source("Oracle");
    TDBObjectFactory target("Postgres");
    // The source factory is the first tab and the target the second, as the tab captions checked
    // below show.
    TDBToDBLogonForm dlg(source, target);
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), "Tabrelay Logon");
    auto& tabs = Child<QTabWidget>(dlg, "pcLogon");
    EXPECT_EQ(tabs.tabText(0), "Oracle (Source)");
    EXPECT_EQ(tabs.tabText(1), "PostgreSQL (Target)");

    // OK with neither side connected names the source first and switches to its tab, whichever tab
    // was current.
    tabs.setCurrentIndex(1);
    Click(dlg, "btnOk");
    EXPECT_EQ(Dialogs.Texts(), std::vector<std::string>{"Please log on to source Oracle"});
    EXPECT_EQ(tabs.currentIndex(), 0);
    EXPECT_TRUE(dlg.isVisible());

    QWidget& sourceTab = *tabs.widget(0);
    FillOracleTcpIp(sourceTab, ora);
    Click(sourceTab, "btnConnect");
    EXPECT_EQ(Status(sourceTab), "Connected.");
    // Unlike the single logon form, which closes itself, a logon inside a tab leaves it open.
    EXPECT_TRUE(sourceTab.isVisible()); // a tab does not close
    // A logon as source is remembered under LastSourceServer, apart from the LastServer of a
    // single logon.
    EXPECT_EQ(ReadRegString(OracleList, "LastSourceServer"), source.GetLogon().GetConnectionName());

    // With the source connected, OK now names the target and moves to its tab.
    Click(dlg, "btnOk");
    EXPECT_EQ(Dialogs.Texts().back(), "Please log on to target PostgreSQL");
    EXPECT_EQ(tabs.currentIndex(), 1);

    // The target is connected outside the dialog, so OK goes by the factories' connection state
    // rather than by anything done on the tab.
    ConnectTo(target.GetConnection(), pg);
    Click(dlg, "btnOk");
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_FALSE(dlg.isVisible());
    // One message for each side that was missing: the source first, then the target.
    EXPECT_EQ(Dialogs.Messages.size(), 2u);

    // Modally it answers whether both are connected, however it is closed.
    QTimer::singleShot(0, &dlg, &QDialog::reject);
    // A singleShot with delay 0 fires inside Execute's modal loop and closes the dialog there.
    // Execute's result then follows whether both sides are connected, so it is true here and false
    // once the target is disconnected.
    EXPECT_TRUE(dlg.Execute());
    target.GetLogon().Disconnect();
    QTimer::singleShot(0, &dlg, &QDialog::reject);
    EXPECT_FALSE(dlg.Execute());
}

TEST_F(LogonForm, EscapeOnATabClosesTheWindowAndLeavesTheTab)
{
    TScopedEnv backend("TABRELAY_ORACLE_BACKEND", "standin");
    TDBObjectFactory source("Oracle");
    TDBObjectFactory target("Postgres");
    TDBToDBLogonForm dlg(source, target);
    ShowActive(dlg);
    QWidget& sourceTab = *Child<QTabWidget>(dlg, "pcLogon").widget(0);
    // Escape in an edit of the source tab must close the whole dialog as rejected.
    QTest::keyClick(&Child<QLineEdit>(sourceTab, "edtUsername"), Qt::Key_Escape);
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_FALSE(dlg.isVisible());
    // The dialog is hidden, but the tab itself must not be hidden by the Escape.
    EXPECT_FALSE(sourceTab.isHidden());
}

TEST_F(LogonForm, SavedSshConnectionAsksForTheHostKeyAndGoesThroughTheTunnel)
{
    TABRELAY_REQUIRE_PG(pg);
    TABRELAY_REQUIRE_SSH(ssh);
    // The test expects the SSH server to offer exactly one host key, so the question must quote
    // that key's fingerprint, type and length.
    const auto keys = ServerKeysByOpenSsh(ssh);
    ASSERT_EQ(keys.size(), 1u) << "the test sshd has one host key";
    const auto& [fingerprint, key] = *keys.begin();

    // A server name that resolves nowhere: only the tunnel, which leads to
    // the SSH server's own host, reaches the database.
    TPostgresDBLogonOption saved;
    saved.Username = pg.user;
    saved.Password = pg.password;
    saved.SavePassword = true;
    saved.Server = "db.invalid";
    saved.Port = pg.port;
    saved.Database = pg.database;
    saved.UseSSH = true;
    saved.SSHOption.SSHHost = ssh.host;
    saved.SSHOption.SSHPort = std::stoi(ssh.port);
    saved.SSHOption.SSHUserName = ssh.user;
    saved.SSHOption.SSHPassword = ssh.password;
    saved.SSHOption.SSHSavePassword = true;
    const std::string name = PostgresName(pg, "db.invalid");
    // Writes the entry under the Postgres list, so the form opened below loads it with db.invalid
    // as the server.
    saved.SaveToRegistry(name);

    // No first, then Yes. A refused key is not remembered, so the Yes pass is asked again.
    for (const TMessageAnswer answer : {TMessageAnswer::No, TMessageAnswer::Yes}) {
        const bool yes = answer == TMessageAnswer::Yes;
        SCOPED_TRACE(yes ? "Yes" : "No");
        Dialogs.Messages.clear();
        Dialogs.Reports.clear();
        // The single scripted reply, given to the host key question.
        Dialogs.Answers = {answer};
        // A fresh factory each pass, so the Yes pass starts unconnected.
        TDBObjectFactory factory("Postgres");
        auto form = GetLogonForm(factory);
        form->SetFormUseMode(TFormUseMode::fumMultiLogon);
        form->show();
        EXPECT_EQ(Text(*form, "edServer"), "db.invalid");
        Click(*form, "btnConnect");

        // Exactly one message, the host key question, with Yes and No as its buttons.
        ASSERT_EQ(Dialogs.Messages.size(), 1u);
        const TMessageBoxRequest& question = Dialogs.Messages[0];
        EXPECT_EQ(question.Buttons, TMessageButtons::YesNo);
        // Each expected piece of the question. All but the key length end with CRLF.
        for (const std::string& part :
             {"Server: " + ssh.host + ":" + ssh.port + ".\r\n", "Key type: " + key.Type + ".\r\n",
              ": " + fingerprint + ".\r\n", "Key length: " + std::to_string(key.Bits) + " bits."})
            EXPECT_NE(question.Text.find(part), std::string::npos) << part << " in " << question.Text;
        EXPECT_EQ(factory.GetLogon().IsConnected(), yes);
        if (!yes) {
            // Refusing the key turns into an ordinary status failure, with no report and no SSH
            // connection left open.
            EXPECT_EQ(Status(*form), "Cannot Connect: The server's host key was not accepted.");
            EXPECT_TRUE(Dialogs.Reports.empty());
            EXPECT_FALSE(factory.GetLogon().SSHConnection().Connected());
            continue;
        }
        EXPECT_EQ(Status(*form), "Connected.");
        EXPECT_EQ(factory.GetConnection().Server, "127.0.0.1");
        EXPECT_EQ(factory.GetConnection().Port, factory.GetLogon().SSHConnection().LocalPort);
        EXPECT_EQ(QueryRows(factory.GetConnection(), "select current_database()", ""),
                  std::vector<std::string>{pg.database});
        // Saved again under the database's name, with its tunnel.
        EXPECT_EQ(SavedNames(PostgresList), std::vector<std::string>{name});
        const TStringList entry = RegReadValues(PostgresList + "\\" + name);
        // The saved entry keeps the tunnel settings, UseSSH and SSHHost, along with the database
        // fields.
        EXPECT_EQ(entry.Values("UseSSH"), "-1");
        EXPECT_EQ(entry.Values("SSHHost"), ssh.host);

        // The database list goes through a tunnel too; the key is known now.
        auto& databases = Child<QComboBox>(*form, "cbbDatabase");
        // Opening the popup makes the form list the databases, this time through a tunnel. The
        // message count stays at one because the key was accepted in this pass.
        databases.showPopup();
        databases.hidePopup();
        EXPECT_TRUE(Contains(Items(databases), pg.database));
        EXPECT_EQ(Dialogs.Messages.size(), 1u);
        EXPECT_EQ(Dialogs.Reports.size(), 0u);
    }
}

TEST_F(LogonForm, DatabaseListIsReadOnceWhileItsTextStaysTheSame)
{
    TABRELAY_REQUIRE_PG(pg);
    auto admin = ConnectPostgres(pg);
    // The process id keeps the role and database names apart from those of other runs on the same
    // server.
    const std::string suffix = std::to_string(::getpid());
    // A user without a database of its name, as most users are, and a
    // database made while the dialog is open.
    testenv::PgServer user = pg;
    user.user = "tr_logon_role_" + suffix;
    user.password = "list-" + suffix;
    const std::string added = "tr_logon_list_" + suffix;
    // Declared before the role is created and after admin, so its destructor drops both even when
    // an assertion ends the test early. It runs while admin still exists. Errors are swallowed, so
    // the destructor never throws.
    struct TDropAtEnd {
        TConnection& Admin;
        std::string Database, Role;
        ~TDropAtEnd()
        {
            try {
                // WITH (FORCE) lets PostgreSQL drop the database even while other sessions are
                // still connected to it.
                Admin.ExecSQL("drop database if exists " + Database + " with (force)");
                Admin.ExecSQL("drop role if exists " + Role);
            } catch (...) {
            }
        }
    } dropAtEnd{*admin, added, user.user};
    admin->ExecSQL("create role " + user.user + " login password '" + user.password + "'");

    TDBObjectFactory factory("Postgres");
    auto form = GetLogonForm(factory);
    form->SetFormUseMode(TFormUseMode::fumMultiLogon);
    form->show();
    FillPostgres(*form, user, user.password);
    Click(*form, "btnConnect");
    ASSERT_TRUE(factory.GetLogon().IsConnected());
    // The backend pid of the logon's connection, compared at the end to show the list never ran on
    // it.
    const auto backend = QueryRows(factory.GetConnection(), "select pg_backend_pid()", "");

    auto& box = Child<QComboBox>(*form, "cbbDatabase");
    // Showing the popup is what makes the form read the list. The popup is hidden again right away
    // and the items are returned.
    const auto open = [&box] {
        box.showPopup();
        box.hidePopup();
        return Items(box);
    };
    auto listed = open();
    EXPECT_TRUE(Contains(listed, pg.database));
    EXPECT_TRUE(Contains(listed, "postgres"));
    EXPECT_EQ(box.currentText().toStdString(), pg.database); // the typed one, as it is listed

    // A database created after the first read, to show the list is not read again while the text
    // is unchanged.
    admin->ExecSQL("create database " + added);
    EXPECT_FALSE(Contains(open(), added)); // not read again

    // Text that is not in the list makes the next popup read the list again. The text then falls
    // back to the first item.
    box.setEditText("tr_no_such_database");
    listed = open();
    EXPECT_TRUE(Contains(listed, added));
    EXPECT_EQ(box.currentText().toStdString(), listed.front()); // not listed: the first instead

    // The list has a connection of its own; the logon's stays.
    EXPECT_TRUE(Dialogs.Messages.empty());
    EXPECT_TRUE(Dialogs.Reports.empty());
    // The same pid means the list used a connection of its own, and the logon's connection was
    // neither replaced nor reused.
    EXPECT_EQ(QueryRows(factory.GetConnection(), "select pg_backend_pid()", ""), backend);
}
