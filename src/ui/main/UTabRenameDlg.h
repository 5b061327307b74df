#pragma once

#include <QDialog>

#include <optional>

class QLineEdit;

// "Rename Tab Name": shows the current caption and asks for a new one.
class TTabRenameDlg : public QDialog {
    Q_OBJECT
public:
    TTabRenameDlg(const QString& current, QWidget* parent);

    // The typed name after "OK"; empty after "Cancel".
    static std::optional<QString> Ask(const QString& current, QWidget* parent);

private:
    QLineEdit* edtNewName;
};
