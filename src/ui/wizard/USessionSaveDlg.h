#pragma once

#include "model/USessionManager.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// "Save Session": the session file's name, typed or chosen, checked before
// the dialog closes; "Save && Make Batch File" also asks for the batch file.
class TSessionSaveDlg : public QDialog {
    Q_OBJECT
public:
    TSessionSaveDlg(TSessionManager::TSaveRequest& request, QWidget* parent = nullptr);

    // The session manager's question and save dialog as the window's boxes.
    static void InstallHooks(TSessionManager& manager);

    // What "OK" (or with makeBatchFile "Save && Make Batch File") does: a
    // name that cannot be saved to is refused with a message and the name
    // field focused; otherwise the request takes the name and the dialog
    // closes.
    void Confirm(bool makeBatchFile);

    QLineEdit* edtFileName;

private:
    void Browse();

    TSessionManager::TSaveRequest& FRequest;
    QLabel* lblSession;
    QToolButton* btnBrowse;
    QPushButton* btnOK;
    QPushButton* btnSaveAndMakeBatch;
    QPushButton* btnCancel;
};
