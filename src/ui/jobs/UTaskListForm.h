#pragma once

#include "app/UScheduledTask.h"

#include <QDialog>

#include <memory>
#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;
class TTaskScheduler;

// "Task Scheduler": our tasks in the system's scheduler, with their
// schedule, next and last run, status and creator; new task, run now,
// delete, properties. Without a scheduler it says what to install.
class TTaskListForm : public QDialog {
    Q_OBJECT
public:
    // `scheduler` may be null: no scheduler on this machine.
    TTaskListForm(std::unique_ptr<TTaskScheduler> scheduler, QWidget* parent = nullptr);
    ~TTaskListForm() override;

    // Reads the tasks again.
    void Refresh();
    // The new-task wizard with its program preset to `program`; the list is
    // read again when the wizard created the task.
    void NewTaskForProgram(const QString& program);
    void NewTaskClick();
    void RunClick();
    // Asks, then deletes each selected task; one that cannot be deleted stays.
    void DeleteClick();
    void PropertiesClick();

    const std::vector<TScheduledTask>& Tasks() const { return FTasks; }
    QTreeWidget& Grid() const { return *FGrid; }

private:
    std::vector<TScheduledTask> SelectedTasks() const;
    // The wizard for `task`; true when it saved it.
    bool RunWizard(const TScheduledTask& task, bool editing);
    void EnableActions();

    std::unique_ptr<TTaskScheduler> FScheduler;
    std::vector<TScheduledTask> FTasks;
    QLabel* FStrip;
    QTreeWidget* FGrid;
    QPushButton* btnNewTask;
    QPushButton* btnRun;
    QPushButton* btnDelete;
    QPushButton* btnProperties;
    QPushButton* btnRefresh;
};
