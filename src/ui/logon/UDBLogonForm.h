#pragma once

#include <QDialog>

#include <string>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class TDBLogon;
class TDBLogonOption;

// How a logon dialog is used: to try settings out, to log on to one database
// in a window of its own, on a tab of a window that logs on to both, or
// inside a window that brings its own buttons.
enum class TFormUseMode { fumConfig, fumSingleLogon, fumMultiLogon, fumSwitchLogon };

// The logon dialog of one database kind, over the kind's logon (connection,
// settings and SSH tunnel, all borrowed). It edits the settings, connects
// (through the tunnel of the saved settings, which it does not show), keeps
// each successful connection in the per-user list of recent databases and
// tells the state in its status line. The kinds add their fields.
class TDBLogonForm : public QDialog {
    Q_OBJECT
public:
    // role: "Source" or "Dest" when the window logs on to both databases,
    // else empty; each role comes back to the recent database it used last.
    TDBLogonForm(TDBLogon& logon, std::string role, QWidget* parent);

    TDBLogon& Logon() const { return FLogon; }
    void SetFormUseMode(TFormUseMode mode);

    // The connect button: checks the input, connects, saves the settings
    // under the connection's name and shows the state. A failure shows
    // "Cannot Connect." and raises its message followed by the kind's hint.
    void ConnectDatabase();

    // Asks the user whether to trust an unknown SSH host key (Yes/No).
    static bool AskUserToTrustHostKey(const std::string& text);

protected:
    // The logon is known: fills the recent list and shows its entry.
    virtual void ConnectionChanged();
    virtual void DoConnect();
    // Each failure shows a message and focuses its control (MissingInput).
    virtual bool ValidateInput() = 0;
    virtual void BeforeConnect() {}
    // Follows a connect failure's message.
    virtual std::string GetConnectErrorHint() const { return {}; }
    // The base copies the password, "Save Password" and "Use Unicode"; the
    // kinds add their fields.
    virtual void OptionToForm(const TDBLogonOption& option);
    virtual void FormToOption(TDBLogonOption& option) const;

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    QFormLayout* Fields() const { return FFields; }
    QComboBox* RecentDatabases() const { return cbbRecentDatabases; }
    // A row of the kind's fields; the caption is the label, the field's
    // buddy and its accessible name.
    void AddField(const QString& caption, QWidget* field);
    // The user name, password and "Save Password" rows, the two edits named
    // as the kind names them.
    void AddCredentialFields(const QString& usernameName, const QString& passwordName);
    void AddUseUnicodeField();
    // After the kind's fields: the tab order follows the rows, then the buttons.
    void FinishLayout();
    static bool MissingInput(const std::string& message, QWidget* control);
    // The port when it is a number, else the default.
    static QString PortText(const QString& port, int defaultPort);

    QLineEdit* FUsername = nullptr;
    QLineEdit* FPassword = nullptr;

private:
    // Lists the saved connections and selects `selected` (else the first)
    // without loading it.
    void ShowRecentNames(const std::string& selected);
    void LoadRecentDatabase(const std::string& name);
    void ShowConnectionState();
    void SetStatus(const QString& text, const QColor& color);

    TDBLogon& FLogon;
    std::string FRole;
    TFormUseMode FFormUseMode = TFormUseMode::fumSingleLogon;
    QFormLayout* FFields;
    QComboBox* cbbRecentDatabases;
    QCheckBox* chkSavePassword = nullptr;
    QCheckBox* chkUseUnicode = nullptr;
    QLabel* lblConnect;
    QPushButton* btnConnect;
    QPushButton* btnHelp;
    QPushButton* btnClose;
};
