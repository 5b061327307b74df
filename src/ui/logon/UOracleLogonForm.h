#pragma once

#include "ui/logon/UDBLogonForm.h"

class QGroupBox;
class QRadioButton;

// The Oracle logon dialog: through the Oracle client with a tnsnames alias
// ("OCI Connect") or directly to host, port and SID ("TCP/IP Connect").
class TOracleLogonForm : public TDBLogonForm {
    Q_OBJECT
public:
    TOracleLogonForm(TDBLogon& logon, std::string role, QWidget* parent = nullptr);

protected:
    // Lists the tnsnames aliases before the recent entry is shown.
    void ConnectionChanged() override;
    bool ValidateInput() override;
    std::string GetConnectErrorHint() const override;
    void OptionToForm(const TDBLogonOption& option) override;
    void FormToOption(TDBLogonOption& option) const override;

private:
    bool UsesTcpIp() const;
    // Server, port and SID for TCP/IP, the alias for OCI.
    void ShowProtocolFields();

    QGroupBox* rgProtocol;
    QRadioButton* rbOciConnect;
    QRadioButton* rbTcpIpConnect;
    QLineEdit* edtServer;
    QLineEdit* edtPort;
    QLineEdit* edtDatabase;
    QComboBox* cbbAliases;
    QComboBox* cbbConnectAs;
};
