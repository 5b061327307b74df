#pragma once

#include <QDialog>

class QPlainTextEdit;
class TDBObjectFactory;

// The type and server version of both databases, to read or copy.
class TDBInfoDlg : public QDialog {
    Q_OBJECT
public:
    // Both factories are borrowed and must outlive the dialog.
    TDBInfoDlg(TDBObjectFactory& source, TDBObjectFactory& target, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FillInfo();

    TDBObjectFactory& FSource;
    TDBObjectFactory& FTarget;
    QPlainTextEdit* memInfo;
};
