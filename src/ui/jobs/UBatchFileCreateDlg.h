#pragma once

#include <QDialog>

class QBoxLayout;
class QLabel;
class QPushButton;
class TBatchOptions;
class TFileNameEdit;

// The base form of the batch-file dialog: the session, log and script file
// fields, and OK, which writes the script through the batch options.
class TBatchFileCreateDlg : public QDialog {
    Q_OBJECT
public:
    // The options are borrowed; their file names fill the fields.
    TBatchFileCreateDlg(TBatchOptions& options, QWidget* parent = nullptr);

    // "task" (any letter case) labels the first field "Task File" and sets the
    // options' mode; anything else keeps the session mode.
    void SetMode(const QString& mode);
    // The session file, then the log and script names proposed from it.
    void SetSessionFile(const QString& path);
    void ProposeNames();
    // Copies the fields into the options and writes the script and the
    // session's connection sections; a failed check shows its message and
    // writes nothing. True when written.
    bool WriteBatchFile();

    void btnOKClick();
    void btnCancelClick();

    QString SessionFile() const;
    QString LogFile() const;
    QString BatchFile() const;

protected:
    // Derived forms put their parts above the file fields and their buttons
    // between OK and Cancel.
    QBoxLayout* TopLayout() const { return FTopLayout; }
    QBoxLayout* ButtonLayout() const { return FButtonLayout; }

private:
    TBatchOptions& FOptions;
    QBoxLayout* FTopLayout;
    QBoxLayout* FButtonLayout;
    QLabel* lblSessionFile;
    TFileNameEdit* edtSessionFile;
    TFileNameEdit* edtLogFile;
    TFileNameEdit* edtBatchFile;
    QPushButton* btnOK;
    QPushButton* btnCancel;
};
