#pragma once

#include "ui/jobs/UBatchFileCreateDlg.h"

class QLabel;
class QPushButton;
class TLogonBatchOptions;
class TTaskListForm;

// "Create Batch File": the batch-file form with the two connections whose
// settings go into the session file, and "Create && Schedule Task", which
// hands the new script to the system's scheduler.
class TLogonBatchFileCreateDlg : public TBatchFileCreateDlg {
    Q_OBJECT
public:
    TLogonBatchFileCreateDlg(TLogonBatchOptions& options, QWidget* parent = nullptr);
    ~TLogonBatchFileCreateDlg() override;

    // Fills the connection labels from the options, then shows the dialog modally.
    void RunDialog();
    // Fills the connection labels from the options.
    void ShowConnections();
    // Writes the script; when that worked, the new-task wizard for it, then
    // the task list, then the dialog closes. A failed check schedules nothing.
    void btnScheduleTaskClick();

    TTaskListForm& TaskList() const { return *FTaskList; }

private:
    QWidget* NewSidePanel(const char* name, QLabel* type, QLabel* params);

    TLogonBatchOptions& FOptions;
    QLabel* lblSourceDBType;
    QLabel* lblSourceDBOptionString;
    QLabel* lblDestDBType;
    QLabel* lblDestDBOptionString;
    QPushButton* btnScheduleTask;
    TTaskListForm* FTaskList;
};
