#pragma once

#include <QDialog>

#include <string>

class QLabel;
class QPlainTextEdit;

// Tells how a table creation went and shows the SQL that was sent.
class TSqlMessageForm : public QDialog {
    Q_OBJECT
public:
    explicit TSqlMessageForm(QWidget* parent = nullptr);

    void SetMessage(const std::string& message, const std::string& sql);

private:
    QLabel* txtMessage;
    QPlainTextEdit* edtSql;
};
