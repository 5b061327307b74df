/*
 * Builds the Oracle logon fields on the base form's layout and moves them between the form and a
 * TOracleDBLogonOption. The protocol radio buttons decide which fields count: server, port and SID
 * for TCP/IP, or the editable alias list for OCI. ShowProtocolFields hides the other rows, and
 * ValidateInput, FormToOption and OptionToForm read or write only the matching database field. The
 * alias list is refilled from the tnsnames entries on every connection change, before the base
 * class loads the recent entry.
 */
#include "ui/logon/UOracleLogonForm.h"

#include "db/oracle/UOracleDBLogonOption.h"
#include "ui/common/USlotGuard.h"
#include "util/UStrUtils.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>
#include <utility>

namespace {

constexpr int DefaultPort = 1521;

QString Text(const std::string& s)
{
    return QString::fromStdString(s);
}

std::string Trimmed(const QString& s)
{
    return s.trimmed().toStdString();
}

} // namespace

TOracleLogonForm::TOracleLogonForm(TDBLogon& logon, std::string role, QWidget* parent)
    : TDBLogonForm(logon, std::move(role), parent), rgProtocol(new QGroupBox("Connect Protocol", this)),
      rbOciConnect(new QRadioButton(TOracleDBLogonOption::OciConnect, rgProtocol)),
      rbTcpIpConnect(new QRadioButton(TOracleDBLogonOption::TcpIpConnect, rgProtocol)), edtServer(new QLineEdit(this)),
      edtPort(new QLineEdit(this)), edtDatabase(new QLineEdit(this)), cbbAliases(new QComboBox(this)),
      cbbConnectAs(new QComboBox(this))
{
    rgProtocol->setObjectName("rgProtocol");
    rgProtocol->setToolTip("\"OCI Connect\" need Oracle client.\r\n\"TCP/IP Connect\" not need.");
    rbOciConnect->setObjectName("rbOciConnect");
    rbTcpIpConnect->setObjectName("rbTcpIpConnect");
    // OCI is the default protocol until a saved option says otherwise.
    rbOciConnect->setChecked(true);
    auto* protocols = new QHBoxLayout(rgProtocol);
    protocols->addWidget(rbOciConnect);
    protocols->addWidget(rbTcpIpConnect);
    protocols->addStretch();
    Fields()->addRow(rgProtocol);

    edtServer->setObjectName("edtServer");
    edtServer->setText("127.0.0.1");
    edtServer->setToolTip("Server hostname or IP");
    AddField("Server", edtServer);
    edtPort->setObjectName("edtPort");
    edtPort->setText(QString::number(DefaultPort));
    edtPort->setValidator(new QIntValidator(0, 65535, edtPort));
    AddField("Port", edtPort);
    edtDatabase->setObjectName("edtDatabase");
    edtDatabase->setToolTip("SID");
    AddField("Database", edtDatabase);
    cbbAliases->setObjectName("cbbAliases");
    cbbAliases->setEditable(true);
    // Both database rows carry the same label; only one is visible at a time.
    AddField("Database", cbbAliases);
    AddCredentialFields("edtUsername", "edtPassword");
    cbbConnectAs->setObjectName("cbbConnectAs");
    cbbConnectAs->addItems({"Normal", "SYSDBA", "SYSOPER"});
    AddField("Connect as", cbbConnectAs);
    AddUseUnicodeField();
    FinishLayout();

    connect(rbTcpIpConnect, &QRadioButton::toggled, this, Guarded([this] { ShowProtocolFields(); }));
    // The check at construction happened before this connection, so the rows are set once here.
    ShowProtocolFields();
    // Lists the aliases and loads the recent entry once all widgets exist.
    TOracleLogonForm::ConnectionChanged();
}

void TOracleLogonForm::ConnectionChanged()
{
    TStringList aliases;
    TOracleDBLogonOption::GetTnsNames(aliases);
    cbbAliases->clear();
    for (const std::string& alias : aliases.Items())
        cbbAliases->addItem(Text(alias));
    TDBLogonForm::ConnectionChanged();
}

bool TOracleLogonForm::ValidateInput()
{
    const auto empty = [](const QLineEdit* edit) { return edit->text().trimmed().isEmpty(); };
    if (empty(FUsername))
        return MissingInput("Please input Username", FUsername);
    // The password is not trimmed, so a password of spaces is accepted while an all-space username
    // is not.
    if (FPassword->text().isEmpty())
        return MissingInput("Please input Password", FPassword);
    if (UsesTcpIp()) {
        if (empty(edtServer))
            return MissingInput("Please input Server IP", edtServer);
        if (empty(edtPort))
            return MissingInput("Please input Port", edtPort);
        if (empty(edtDatabase))
            return MissingInput("Please input Database", edtDatabase);
    } else if (cbbAliases->currentText().trimmed().isEmpty()) {
        return MissingInput("Please select or input Database", cbbAliases);
    }
    return true;
}

std::string TOracleLogonForm::GetConnectErrorHint() const
{
    // The hint is given only for OCI when no Oracle home is found, since OCI needs the Oracle
    // client.
    if (UsesTcpIp() || !TOracleDBLogonOption::GetOracleHome().empty())
        return {};
    return "\r\nCan not connect with protocol \"OCI Connect\", please try with protocol \"TCP/IP Connect\".";
}

void TOracleLogonForm::OptionToForm(const TDBLogonOption& option)
{
    TDBLogonForm::OptionToForm(option);
    // A reference dynamic_cast throws std::bad_cast when the option is not an Oracle one.
    const auto& o = dynamic_cast<const TOracleDBLogonOption&>(option);
    FUsername->setText(Text(o.Username));
    const bool tcpIp = o.Protocol == TOracleDBLogonOption::TcpIpConnect;
    (tcpIp ? rbTcpIpConnect : rbOciConnect)->setChecked(true);
    edtServer->setText(Text(o.Server));
    edtPort->setText(PortText(Text(o.Port), DefaultPort));
    // MatchFixedString compares without case, so the lowercase "sysdba" stored by FormToOption
    // finds "SYSDBA". An unknown mode gives -1, which std::max turns into 0, "Normal".
    cbbConnectAs->setCurrentIndex(std::max(0, cbbConnectAs->findText(Text(o.Mode), Qt::MatchFixedString)));
    if (tcpIp) {
        edtDatabase->setText(Text(o.Database));
    } else {
        // An alias that is not in the tnsnames list is still kept as typed text in the editable
        // box.
        const int alias = cbbAliases->findText(Text(o.Database), Qt::MatchFixedString);
        if (alias >= 0)
            cbbAliases->setCurrentIndex(alias);
        else
            cbbAliases->setEditText(Text(o.Database));
    }
}

void TOracleLogonForm::FormToOption(TDBLogonOption& option) const
{
    TDBLogonForm::FormToOption(option);
    auto& o = dynamic_cast<TOracleDBLogonOption&>(option);
    const bool tcpIp = UsesTcpIp();
    o.Username = Trimmed(FUsername->text());
    o.Protocol = tcpIp ? TOracleDBLogonOption::TcpIpConnect : TOracleDBLogonOption::OciConnect;
    o.Server = Trimmed(edtServer->text());
    o.Port = Trimmed(edtPort->text());
    // Lowercased, such as "SYSOPER" to "sysoper".
    o.Mode = LowerCase(cbbConnectAs->currentText().toStdString());
    // The database comes from whichever field the protocol shows.
    o.Database = Trimmed(tcpIp ? edtDatabase->text() : cbbAliases->currentText());
}

bool TOracleLogonForm::UsesTcpIp() const
{
    return rbTcpIpConnect->isChecked();
}

void TOracleLogonForm::ShowProtocolFields()
{
    const bool tcpIp = UsesTcpIp();
    // setRowVisible hides the label along with the field.
    Fields()->setRowVisible(edtServer, tcpIp);
    Fields()->setRowVisible(edtPort, tcpIp);
    Fields()->setRowVisible(edtDatabase, tcpIp);
    Fields()->setRowVisible(cbbAliases, !tcpIp);
}
