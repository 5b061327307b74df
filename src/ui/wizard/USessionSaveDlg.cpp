/*
 * Asks for a session file name and writes it back into the TSaveRequest the dialog was given.
 * Browse fills the field from a save file dialog; OK and "Save && Make Batch File" both go through
 * Confirm, which accepts only when TSessionSaver::CheckName returns no message. InstallHooks sets
 * a TSessionManager's Ask and ShowSaveDialog to a message box and this dialog.
 */
#include "ui/wizard/USessionSaveDlg.h"

#include "log/UMessageBox.h"
#include "model/USessionSaver.h"
#include "ui/common/UQtText.h"
#include "ui/common/USlotGuard.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

// The request is held by reference, so it must outlive the dialog; the doubled ampersand shows a
// single "&" in the caption instead of marking a shortcut.
TSessionSaveDlg::TSessionSaveDlg(TSessionManager::TSaveRequest& request, QWidget* parent)
    : QDialog(parent), edtFileName(new QLineEdit(this)), FRequest(request),
      lblSession(new QLabel(ToQString(request.Label), this)), btnBrowse(new QToolButton(this)),
      btnOK(new QPushButton("OK", this)), btnSaveAndMakeBatch(new QPushButton("Save && Make Batch File", this)),
      btnCancel(new QPushButton("Cancel", this))
{
    setObjectName("TSessionSaveDlg");
    setWindowTitle("Save Session");
    lblSession->setObjectName("lblSession");
    lblSession->setWordWrap(true);
    edtFileName->setObjectName("edtFileName");
    edtFileName->setText(ToQString(request.FileName));
    edtFileName->setMinimumWidth(420);
    btnBrowse->setObjectName("btnBrowse");
    btnBrowse->setText("...");
    btnBrowse->setAccessibleName("Choose session file");
    btnOK->setObjectName("btnOK");
    // As the default button, OK is pressed by Enter in the name field, running Confirm(false).
    btnOK->setDefault(true);
    btnSaveAndMakeBatch->setObjectName("btnSaveAndMakeBatch");
    btnCancel->setObjectName("btnCancel");

    auto* fileLabel = new QLabel("Session File", this);
    fileLabel->setBuddy(edtFileName);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnSaveAndMakeBatch);
    buttons->addWidget(btnCancel);
    auto* layout = new QGridLayout(this);
    layout->addWidget(lblSession, 0, 0, 1, 3);
    layout->addWidget(fileLabel, 1, 0);
    layout->addWidget(edtFileName, 1, 1);
    layout->addWidget(btnBrowse, 1, 2);
    layout->addLayout(buttons, 2, 0, 1, 3);

    connect(btnBrowse, &QToolButton::clicked, this, Guarded([this] { Browse(); }));
    connect(btnOK, &QPushButton::clicked, this, Guarded([this] { Confirm(false); }));
    connect(btnSaveAndMakeBatch, &QPushButton::clicked, this, Guarded([this] { Confirm(true); }));
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TSessionSaveDlg::InstallHooks(TSessionManager& manager)
{
    manager.Ask = [](const std::string& question) {
        // Only a Yes answer is true; any other answer is false.
        return AskMessageBox({"", question, TMessageKind::Question, TMessageButtons::YesNo}) == TMessageAnswer::Yes;
    };
    manager.ShowSaveDialog = [](TSessionManager::TSaveRequest& request) {
        // Modal, under the active window if there is one; true only when Confirm accepted, so the
        // request holds a checked name.
        TSessionSaveDlg dialog(request, QApplication::activeWindow());
        return dialog.exec() == QDialog::Accepted;
    };
}

void TSessionSaveDlg::Browse()
{
    const QString name =
        QFileDialog::getSaveFileName(this, "Save Session", edtFileName->text(), ToQString(FRequest.FileFilter));
    // A cancelled file dialog returns an empty name, leaving the field as it was.
    if (!name.isEmpty())
        edtFileName->setText(name);
}

void TSessionSaveDlg::Confirm(bool makeBatchFile)
{
    const TSessionSaver::TResult checked =
        TSessionSaver::CheckName(ToStdString(edtFileName->text()), FRequest.DefaultExt);
    if (!checked.Message.empty()) {
        ShowMessageBox(checked.Message);
        edtFileName->setFocus();
        return;
    }
    // Takes the name CheckName returned for the typed text and DefaultExt, not the raw field text.
    FRequest.FileName = checked.FileName;
    FRequest.MakeBatchFile = makeBatchFile;
    accept();
}
