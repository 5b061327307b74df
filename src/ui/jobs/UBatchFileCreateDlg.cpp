/*
 * Builds the batch-file dialog over borrowed TBatchOptions: three file-name rows, plus an empty
 * top layout and a button row that derived forms fill. The fields start from the options, and
 * browsing for a session file proposes log and script names from it. OK copies the fields back,
 * validates them and writes the script. It then confirms the write and opens the script before the
 * dialog closes.
 */
#include "ui/jobs/UBatchFileCreateDlg.h"

#include "app/UBatchFileCreator.h"
#include "app/UBatchOptions.h"
#include "log/UMessageBox.h"
#include "ui/common/UQtText.h"
#include "ui/common/USlotGuard.h"
#include "ui/jobs/UDesktopOpener.h"
#include "ui/jobs/UFileNameEdit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

TFileNameEdit* AddFileRow(QGridLayout* grid, int row, QLabel* label, TFileNameEdit* edit)
{
    // The buddy is the inner line edit, so the label's mnemonic focuses the text rather than the
    // browse button.
    label->setBuddy(edit->Edit());
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1);
    return edit;
}

} // namespace

TBatchFileCreateDlg::TBatchFileCreateDlg(TBatchOptions& options, QWidget* parent)
    : QDialog(parent), FOptions(options), FTopLayout(new QVBoxLayout), FButtonLayout(new QHBoxLayout),
      lblSessionFile(new QLabel("Session File")),
      edtSessionFile(new TFileNameEdit("edtSessionFile", "Session File", TFileNameEdit::TBrowse::Open)),
      edtLogFile(new TFileNameEdit("edtLogFile", "Log File", TFileNameEdit::TBrowse::Save)),
      edtBatchFile(new TFileNameEdit("edtBatchFile", "Batch File", TFileNameEdit::TBrowse::Save)),
      btnOK(new QPushButton("OK")), btnCancel(new QPushButton("Cancel"))
{
    setObjectName("TBatchFileCreateDlg");
    setWindowTitle("Create Batch File");
    lblSessionFile->setObjectName("lblSessionFile");
    // Only the script field filters for shell scripts; a chosen name without a suffix gets .sh.
    edtBatchFile->Filter = "Shell scripts (*.sh)";
    edtBatchFile->DefaultSuffix = "sh";

    auto* grid = new QGridLayout;
    AddFileRow(grid, 0, lblSessionFile, edtSessionFile);
    auto* lblLogFile = new QLabel("Log File");
    lblLogFile->setObjectName("lblLogFile");
    AddFileRow(grid, 1, lblLogFile, edtLogFile);
    auto* lblBatchFile = new QLabel("Batch File");
    lblBatchFile->setObjectName("lblBatchFile");
    AddFileRow(grid, 2, lblBatchFile, edtBatchFile);
    grid->setColumnStretch(1, 1);

    btnOK->setObjectName("btnOK");
    btnOK->setDefault(true);
    btnCancel->setObjectName("btnCancel");
    FButtonLayout->addStretch(1);
    FButtonLayout->addWidget(btnOK);
    FButtonLayout->addWidget(btnCancel);

    // FTopLayout comes first, so a derived form's panels sit above the file rows.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(FTopLayout);
    layout->addLayout(grid);
    layout->addLayout(FButtonLayout);

    edtSessionFile->SetText(ToQString(options.SessionFile));
    edtLogFile->SetText(ToQString(options.LogFile));
    edtBatchFile->SetText(ToQString(options.BatchFile));
    // Only the session field reacts to browsing: a picked file replaces the log and script names
    // with proposals, while typing a name proposes nothing.
    connect(edtSessionFile, &TFileNameEdit::Browsed, this,
            [this](const QString& path) { GuardedCall([&] { SetSessionFile(path); }); });
    connect(btnOK, &QPushButton::clicked, this, Guarded([this] { btnOKClick(); }));
    connect(btnCancel, &QPushButton::clicked, this, Guarded([this] { btnCancelClick(); }));
}

void TBatchFileCreateDlg::SetMode(const QString& mode)
{
    // Any other mode leaves both the label and FOptions.Mode unchanged.
    if (mode.toLower() != "task")
        return;
    lblSessionFile->setText("Task File");
    FOptions.Mode = "task";
}

void TBatchFileCreateDlg::SetSessionFile(const QString& path)
{
    edtSessionFile->SetText(path);
    ProposeNames();
}

void TBatchFileCreateDlg::ProposeNames()
{
    const std::string session = ToStdString(SessionFile());
    edtLogFile->SetText(ToQString(TBatchFileCreator::ProposedLogFile(session)));
    edtBatchFile->SetText(ToQString(TBatchFileCreator::ProposedBatchFile(session)));
}

bool TBatchFileCreateDlg::WriteBatchFile()
{
    // Fields are copied before Validate, so its check and ErrorMessage see what the user typed; on
    // failure the options keep these values.
    FOptions.SessionFile = ToStdString(SessionFile());
    FOptions.LogFile = ToStdString(LogFile());
    FOptions.BatchFile = ToStdString(BatchFile());
    if (!FOptions.Validate()) {
        ShowMessageBox(FOptions.ErrorMessage);
        return false;
    }
    FOptions.CreateBatchFile();
    return true;
}

void TBatchFileCreateDlg::btnOKClick()
{
    if (!WriteBatchFile())
        return;
    // The message names the file from the options, which is the name just written.
    AskMessageBox({"", "File " + FOptions.BatchFile + " Created.", TMessageKind::Information, TMessageButtons::Ok});
    TDesktopOpener::Open(BatchFile());
    accept();
}

void TBatchFileCreateDlg::btnCancelClick()
{
    reject();
}

QString TBatchFileCreateDlg::SessionFile() const
{
    return edtSessionFile->Text();
}

QString TBatchFileCreateDlg::LogFile() const
{
    return edtLogFile->Text();
}

QString TBatchFileCreateDlg::BatchFile() const
{
    return edtBatchFile->Text();
}
