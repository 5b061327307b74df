#pragma once

#include "app/UScheduledTask.h"
#include "app/UTaskTrigger.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QFormLayout;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTimeEdit;
class TFileNameEdit;
class TTaskScheduler;

// "Scheduled task wizard": a task's name, its program, and when it runs
// (once, daily, weekly or monthly at a time, or a cron schedule), with the
// next run time shown as the choice changes. Also edits an existing task.
class TNewTaskWizard : public QDialog {
    Q_OBJECT
public:
    // `task` fills the fields; editing keeps its name.
    TNewTaskWizard(TTaskScheduler& scheduler, const TScheduledTask& task, bool editing, QWidget* parent = nullptr);

    TTaskTrigger Trigger() const;
    TScheduledTask Task() const;
    // Saves the task in the scheduler and closes; a task the scheduler
    // refuses is reported and the wizard stays open. True when saved.
    bool Finish();

    // The fields a test or the user fills.
    QLineEdit& NameEdit() const { return *edtTaskName; }
    TFileNameEdit& ProgramEdit() const { return *edtProgram; }
    QComboBox& KindBox() const { return *cbxKind; }
    QTimeEdit& TimeEdit() const { return *edtTime; }
    QLineEdit& ExpressionEdit() const { return *edtExpression; }
    QString NextRunText() const;

private:
    void ShowTrigger(const TTaskTrigger& trigger);
    // Shows the rows of the chosen kind and the next run time.
    void KindChanged();
    void UpdateNextRun();

    TTaskScheduler& FScheduler;
    QFormLayout* FForm;
    QLineEdit* edtTaskName;
    TFileNameEdit* edtProgram;
    QComboBox* cbxKind;
    QTimeEdit* edtTime;
    QDateEdit* edtDate;
    QComboBox* cbxWeekday;
    QSpinBox* spnDay;
    QLineEdit* edtExpression;
    QLabel* lblNextRun;
};
