/*
 * Builds the PostgreSQL logon fields and moves them between the form and a TPostgresDBLogonOption.
 * The database box starts on the maintenance database and fills itself when it drops down.
 * ListDatabases logs a separate TDBLogon onto the maintenance database using the form's values and
 * the saved tunnel, reads the names from the server's dictionary, and keeps the typed name
 * selected when the server lists it. ListKey remembers the settings of the last fill, so reopening
 * the list with nothing changed does not connect a second time.
 */
#include "ui/logon/UPostgresLogonForm.h"

#include "db/UDBLogon.h"
#include "db/USSHConnection.h"
#include "db/postgres/UPostgresDBDictionary.h"
#include "db/postgres/UPostgresDBLogonOption.h"
#include "log/UMessageBox.h"
#include "ui/common/UOverrideCursor.h"
#include "ui/common/USlotGuard.h"
#include "ui/logon/UDropDownComboBox.h"

#include <QComboBox>
#include <QIntValidator>
#include <QLineEdit>

#include <algorithm>
#include <utility>

namespace {

constexpr int DefaultPort = TPostgresDBLogonOption::DefaultPort;
// On every server, whatever database the user means to use.
constexpr const char* MaintenanceDatabase = "postgres";

QString Text(const std::string& s)
{
    return QString::fromStdString(s);
}

std::string Trimmed(const QString& s)
{
    return s.trimmed().toStdString();
}

} // namespace

TPostgresLogonForm::TPostgresLogonForm(TDBLogon& logon, std::string role, QWidget* parent)
    : TDBLogonForm(logon, std::move(role), parent), edServer(new QLineEdit(this)), edtPort(new QLineEdit(this)),
      cbbDatabase(new TDropDownComboBox(this))
{
    edServer->setObjectName("edServer");
    edServer->setText("127.0.0.1");
    AddField("Server", edServer);
    edtPort->setObjectName("edtPort");
    edtPort->setText(QString::number(DefaultPort));
    edtPort->setValidator(new QIntValidator(0, 65535, edtPort));
    AddField("Port", edtPort);
    AddCredentialFields("edUsername", "edPassword");
    cbbDatabase->setObjectName("cbbDatabase");
    cbbDatabase->setEditable(true);
    cbbDatabase->setEditText(MaintenanceDatabase);
    AddField("Database", cbbDatabase);
    AddUseUnicodeField();
    FinishLayout();

    connect(cbbDatabase, &TDropDownComboBox::DroppingDown, this, Guarded([this] { ListDatabases(); }));
    TPostgresLogonForm::ConnectionChanged();
}

void TPostgresLogonForm::ConnectionChanged()
{
    TDBLogonForm::ConnectionChanged();
    if (RecentDatabases()->count() == 0)
        edServer->setText("localhost");
}

bool TPostgresLogonForm::ValidateInput()
{
    // Only the server is required; the user name and password may be empty.
    if (edServer->text().trimmed().isEmpty())
        return MissingInput("Please input Server.", edServer);
    return true;
}

void TPostgresLogonForm::OptionToForm(const TDBLogonOption& option)
{
    TDBLogonForm::OptionToForm(option);
    const auto& o = dynamic_cast<const TPostgresDBLogonOption&>(option);
    FUsername->setText(Text(o.Username));
    edServer->setText(Text(o.Server));
    edtPort->setText(PortText(Text(o.Port), DefaultPort));
    cbbDatabase->setEditText(Text(o.Database));
}

void TPostgresLogonForm::FormToOption(TDBLogonOption& option) const
{
    TDBLogonForm::FormToOption(option);
    auto& o = dynamic_cast<TPostgresDBLogonOption&>(option);
    o.Username = Trimmed(FUsername->text());
    o.Server = Trimmed(edServer->text());
    o.Port = PortText(edtPort->text(), DefaultPort).toStdString();
    o.Database = Trimmed(cbbDatabase->currentText());
}

void TPostgresLogonForm::ListDatabases()
{
    // An empty server stops the fill here.
    if (ListKey() == FListedFor || !ValidateInput())
        return;
    // A logon of its own, so the dialog's logon keeps its connection and option.
    TDBLogon lister(Logon().DBKind());
    TDBLogonOption& option = lister.GetLogonOption();
    // The tunnel of the saved settings, which the dialog does not show.
    option.UseSSH = Logon().GetLogonOption().UseSSH;
    option.SSHOption = Logon().GetLogonOption().SSHOption;
    FormToOption(option);
    // Set after FormToOption, which copies the typed database into the option.
    dynamic_cast<TPostgresDBLogonOption&>(option).Database = MaintenanceDatabase;
    lister.SSHConnection().ConfirmHostKey = &TDBLogonForm::AskUserToTrustHostKey;
    TStringList databases;
    try {
        // The wait cursor comes back when busy leaves the block, also on an exception.
        const TOverrideCursor busy(Qt::WaitCursor);
        lister.LogonWithOption();
        TPostgresDBDictionary dictionary;
        dictionary.SetConnection(lister.Connection());
        databases = dictionary.GetDatabases();
    } catch (const std::exception& e) {
        // FListedFor stays as it was, so the next drop-down tries again.
        AskMessageBox({"", e.what(), TMessageKind::Error, TMessageButtons::Ok});
        return;
    }
    const QString typed = cbbDatabase->currentText();
    cbbDatabase->clear();
    for (const std::string& database : databases.Items())
        cbbDatabase->addItem(Text(database));
    // The typed name stays selected when the server lists it; otherwise the first database is
    // selected, since findText's -1 becomes 0.
    cbbDatabase->setCurrentIndex(std::max(0, cbbDatabase->findText(typed)));
    // Taken after the fill, so the key holds the selected text and a later drop-down with the same
    // choice is skipped.
    FListedFor = ListKey();
}

QString TPostgresLogonForm::ListKey() const
{
    const TDBLogonOption& option = Logon().GetLogonOption();
    const QString tunnel =
        option.UseSSH ? Text(option.SSHOption.SSHHost + ":" + std::to_string(option.SSHOption.SSHPort)) : QString();
    const QStringList parts = {
        edServer->text(), edtPort->text(), FUsername->text(), FPassword->text(), cbbDatabase->currentText(), tunnel,
    };
    // The password and the tunnel's host and port are part of the key, so changing any of them
    // lists the databases again.
    return parts.join('\n');
}
