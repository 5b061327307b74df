/*
 * Provides the shared logon dialog for the database kinds. A kind's subclass adds its rows after
 * the recent-databases row, then calls FinishLayout, and fills the validation and option-copy
 * hooks. ConnectDatabase runs a fixed sequence: validate, show "Connecting ...", BeforeConnect,
 * copy the form into the logon option, then DoConnect. It saves the option only after a successful
 * connection. The use mode chooses the connect button's caption, the window title and which
 * buttons are visible. The status line is refreshed from the logon's connection state whenever the
 * mode changes, the dialog is shown or a connection attempt ends.
 */
#include "ui/logon/UDBLogonForm.h"

#include "db/UDBLogon.h"
#include "db/UDBLogonOption.h"
#include "db/USSHConnection.h"
#include "log/ULog.h"
#include "log/UMessageBox.h"
#include "ui/common/UOverrideCursor.h"
#include "ui/common/USlotGuard.h"
#include "ui/common/UUserGuide.h"
#include "util/UExceptions.h"
#include "util/UStrUtils.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// Dark enough to read on the window's background.
const QColor ConnectedColor(0, 128, 0);
// Red for a failed connection, set next to the connect button.
const QColor FailedColor(192, 0, 0);

} // namespace

TDBLogonForm::TDBLogonForm(TDBLogon& logon, std::string role, QWidget* parent)
    : QDialog(parent), FLogon(logon), FRole(std::move(role)), FFields(new QFormLayout),
      cbbRecentDatabases(new QComboBox(this)), lblConnect(new QLabel(this)),
      btnConnect(new QPushButton("Connect", this)), btnHelp(new QPushButton("Help", this)),
      btnClose(new QPushButton("Close", this))
{
    // An unknown SSH host key is put to the user through AskUserToTrustHostKey, as a Yes/No
    // message box.
    FLogon.SSHConnection().ConfirmHostKey = &TDBLogonForm::AskUserToTrustHostKey;
    setMinimumWidth(440);

    cbbRecentDatabases->setObjectName("cbbRecentDatabases");
    cbbRecentDatabases->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    lblConnect->setObjectName("lblConnect");
    // The text itself is what a screen reader announces.
    lblConnect->setAccessibleDescription("Connection status");
    lblConnect->setWordWrap(true);
    lblConnect->setTextInteractionFlags(Qt::TextSelectableByMouse);
    btnConnect->setObjectName("btnConnect");
    btnConnect->setDefault(true);
    btnHelp->setObjectName("btnHelp");
    btnClose->setObjectName("btnClose");

    FFields->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    AddField("Recent Databases", cbbRecentDatabases);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblConnect, 1);
    buttons->addWidget(btnConnect);
    buttons->addWidget(btnHelp);
    buttons->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(FFields);
    layout->addStretch();
    layout->addLayout(buttons);

    // activated fires only for a user's choice. Programmatic changes made in ShowRecentNames do
    // not load a database.
    connect(cbbRecentDatabases, &QComboBox::activated, this,
            Guarded([this] { LoadRecentDatabase(cbbRecentDatabases->currentText().toStdString()); }));
    connect(btnConnect, &QPushButton::clicked, this, Guarded([this] { ConnectDatabase(); }));
    connect(btnHelp, &QPushButton::clicked, this, Guarded([] { OpenUserGuide("logon"); }));
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    // Applies the default single-logon mode, so the title, captions and status line are set before
    // any kind changes the mode.
    SetFormUseMode(FFormUseMode);
}

void TDBLogonForm::SetFormUseMode(TFormUseMode mode)
{
    FFormUseMode = mode;
    const bool config = mode == TFormUseMode::fumConfig;
    btnConnect->setText(config ? "Test Connection" : "Connect");
    // The width is measured after the longer "Test Connection" caption is set, plus 16 pixels of
    // margin. The other modes drop the minimum.
    btnConnect->setMinimumWidth(config ? btnConnect->sizeHint().width() + 16 : 0);
    setWindowTitle(mode == TFormUseMode::fumSingleLogon
                       ? QString("Logon - Tabrelay")
                       : QString::fromStdString(FLogon.GetLogonOption().GetDisplayDBType() + " Logon"));
    // In switch mode the enclosing window brings its own buttons, so the connect button, help
    // button and status line are all hidden.
    const bool ownButtons = mode != TFormUseMode::fumSwitchLogon;
    btnConnect->setVisible(ownButtons);
    btnHelp->setVisible(ownButtons);
    lblConnect->setVisible(ownButtons);
    // On a tab or inside another window, that window closes.
    btnClose->setVisible(config || mode == TFormUseMode::fumSingleLogon);
    ShowConnectionState();
}

void TDBLogonForm::ConnectDatabase()
{
    if (!ValidateInput())
        return;
    SetStatus("Connecting ...", palette().color(QPalette::WindowText));
    // The label is painted now, because the connection attempt below blocks the event loop until
    // it ends.
    lblConnect->repaint();
    const TOverrideCursor busy(Qt::WaitCursor);
    BeforeConnect();
    TDBLogonOption& option = FLogon.GetLogonOption();
    // The form is copied into the option first, because DoConnect logs on with that option.
    FormToOption(option);
    try {
        DoConnect();
    } catch (const ETabrelayError& e) {
        // A refused logon is the user's everyday mistake, not a fault of the
        // program: the server's message goes beside the button, in red.
        const std::string text = std::string(e.what()) + GetConnectErrorHint();
        TLog::Global().Error("Cannot Connect: " + text);
        // Line breaks given as "\r\n" become "\n" in the label. The option is not saved after a
        // failure.
        SetStatus(QString::fromStdString("Cannot Connect: " + ReplaceAll(text, "\r\n", "\n")), FailedColor);
        return;
    }
    ShowConnectionState();
    const std::string name = FLogon.GetConnectionName();
    // Saved under the connection's name, and remembered as the last server of this role, so
    // ConnectionChanged comes back to it.
    option.SaveToRegistry(name);
    option.SetLastServer(name, FRole);
    TLog::Global().Debug(option.Describe());
    ShowRecentNames(name);
    if (FFormUseMode == TFormUseMode::fumSingleLogon)
        accept();
}

bool TDBLogonForm::AskUserToTrustHostKey(const std::string& text)
{
    // The question waits for the user, not for the server.
    const TOverrideCursor normal(Qt::ArrowCursor);
    // Only Yes trusts the key; No or closing the box gives false.
    return AskMessageBox({"", text, TMessageKind::Warning, TMessageButtons::YesNo}) == TMessageAnswer::Yes;
}

void TDBLogonForm::ConnectionChanged()
{
    const TDBLogonOption& option = FLogon.GetLogonOption();
    ShowRecentNames(option.GetLastServer(FRole));
    // With no saved connections the fields are left as they are.
    if (cbbRecentDatabases->count() > 0)
        LoadRecentDatabase(cbbRecentDatabases->currentText().toStdString());
}

void TDBLogonForm::DoConnect()
{
    FLogon.LogonWithOption();
}

void TDBLogonForm::OptionToForm(const TDBLogonOption& option)
{
    // The password field and both checkboxes are dereferenced here, so a kind must have called
    // AddCredentialFields and AddUseUnicodeField first.
    FPassword->setText(QString::fromStdString(option.Password));
    chkSavePassword->setChecked(option.SavePassword);
    // Any stored text other than "true", compared with SameText, unchecks the box.
    chkUseUnicode->setChecked(SameText(option.UseUnicode, "true"));
}

void TDBLogonForm::FormToOption(TDBLogonOption& option) const
{
    option.Password = FPassword->text().toStdString();
    option.SavePassword = chkSavePassword->isChecked();
    option.UseUnicode = BoolToStr(chkUseUnicode->isChecked(), true);
}

void TDBLogonForm::showEvent(QShowEvent* event)
{
    // Shown again each time, since the connection may have changed while the dialog was hidden.
    ShowConnectionState();
    QDialog::showEvent(event);
}

void TDBLogonForm::keyPressEvent(QKeyEvent* event)
{
    // On a tab, Escape belongs to the window around it: a dialog would hide
    // itself and leave the tab empty.
    if (!isWindow() && event->matches(QKeySequence::Cancel)) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TDBLogonForm::AddField(const QString& caption, QWidget* field)
{
    auto* label = new QLabel(caption, this);
    label->setBuddy(field);
    // The caption is reused as the accessible name, so a screen reader names the field as the
    // label shows it.
    field->setAccessibleName(caption);
    FFields->addRow(label, field);
}

void TDBLogonForm::AddCredentialFields(const QString& usernameName, const QString& passwordName)
{
    FUsername = new QLineEdit(this);
    FUsername->setObjectName(usernameName);
    AddField("Username", FUsername);
    FPassword = new QLineEdit(this);
    FPassword->setObjectName(passwordName);
    FPassword->setEchoMode(QLineEdit::Password);
    AddField("Password", FPassword);
    chkSavePassword = new QCheckBox("Save Password", this);
    chkSavePassword->setObjectName("chkSavePassword");
    // An empty label puts the checkbox under the fields, aligned with them.
    FFields->addRow(QString(), chkSavePassword);
}

void TDBLogonForm::AddUseUnicodeField()
{
    chkUseUnicode = new QCheckBox("Use Unicode", this);
    chkUseUnicode->setObjectName("chkUseUnicode");
    // Checked until OptionToForm loads a saved setting.
    chkUseUnicode->setChecked(true);
    FFields->addRow(QString(), chkUseUnicode);
}

void TDBLogonForm::FinishLayout()
{
    QList<QWidget*> chain;
    // Label cells are never looked at, so labels never join the chain. For example, Recent
    // Databases, Username, Password, Save Password, then Connect, Help and Close.
    for (int row = 0; row < FFields->rowCount(); ++row) {
        for (const auto role : {QFormLayout::FieldRole, QFormLayout::SpanningRole}) {
            const QLayoutItem* item = FFields->itemAt(row, role);
            QWidget* field = item ? item->widget() : nullptr;
            if (field == nullptr)
                continue;
            if (field->focusPolicy() != Qt::NoFocus) {
                chain << field;
                continue;
            }
            // A group takes no focus itself; its buttons do.
            for (QWidget* child : field->findChildren<QWidget*>())
                if (child->focusPolicy() != Qt::NoFocus)
                    chain << child;
        }
    }
    chain << btnConnect << btnHelp << btnClose;
    // Linking each widget to the next makes the order in the list the order of the Tab key.
    for (qsizetype i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
}

bool TDBLogonForm::MissingInput(const std::string& message, QWidget* control)
{
    ShowMessageBox(message);
    control->setFocus();
    // Always false, so a ValidateInput override can write return MissingInput(...).
    return false;
}

QString TDBLogonForm::PortText(const QString& port, int defaultPort)
{
    const auto number = TryStrToInt(port.toStdString());
    // Only 0 to 65535 is kept. For example, "5432" stays "5432", while "70000" or "-1" gives the
    // default port.
    return QString::number(number && *number >= 0 && *number <= 65535 ? *number : defaultPort);
}

void TDBLogonForm::ShowRecentNames(const std::string& selected)
{
    TStringList names;
    FLogon.GetLogonOption().GetSavedConnectionNames(names);
    // No signal of the combo fires while it is rebuilt, so nothing is loaded by the rebuild.
    const QSignalBlocker quiet(cbbRecentDatabases);
    cbbRecentDatabases->clear();
    for (const std::string& name : names.Items())
        cbbRecentDatabases->addItem(QString::fromStdString(name));
    // A name not in the list (IndexOf below 0) selects the first entry.
    cbbRecentDatabases->setCurrentIndex(std::max(0, names.IndexOf(selected)));
}

void TDBLogonForm::LoadRecentDatabase(const std::string& name)
{
    TDBLogonOption& option = FLogon.GetLogonOption();
    // Loading overwrites the logon option with the saved settings before they are copied into the
    // fields.
    option.LoadFromRegistry(name);
    OptionToForm(option);
}

void TDBLogonForm::ShowConnectionState()
{
    const bool config = FFormUseMode == TFormUseMode::fumConfig;
    if (FLogon.IsConnected())
        SetStatus(config ? "Successful!" : "Connected.", ConnectedColor);
    else
        SetStatus(config ? "" : "Not Connected.", palette().color(QPalette::WindowText));
}

void TDBLogonForm::SetStatus(const QString& text, const QColor& color)
{
    lblConnect->setText(text);
    // The label's own palette is changed, so only the status text takes the colour.
    QPalette palette = lblConnect->palette();
    palette.setColor(QPalette::WindowText, color);
    lblConnect->setPalette(palette);
}
