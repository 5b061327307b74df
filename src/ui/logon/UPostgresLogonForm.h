#pragma once

#include "ui/logon/UDBLogonForm.h"

class TDropDownComboBox;

// The PostgreSQL logon dialog. Its database box lists the server's
// databases when it is opened.
class TPostgresLogonForm : public TDBLogonForm {
    Q_OBJECT
public:
    TPostgresLogonForm(TDBLogon& logon, std::string role, QWidget* parent = nullptr);

protected:
    // Without a recent entry the server is "localhost".
    void ConnectionChanged() override;
    bool ValidateInput() override;
    void OptionToForm(const TDBLogonOption& option) override;
    void FormToOption(TDBLogonOption& option) const override;

private:
    // Fills cbbDatabase from the server, through a connection of its own to
    // the maintenance database (the logon's own connection stays as it is);
    // nothing happens while the settings and the typed text are those of the
    // last fill.
    void ListDatabases();
    QString ListKey() const;

    QLineEdit* edServer;
    QLineEdit* edtPort;
    TDropDownComboBox* cbbDatabase;
    QString FListedFor;
};
