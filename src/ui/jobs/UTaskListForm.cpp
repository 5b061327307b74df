/*
 * Shows the scheduler's tasks in a tree grid, one row per task. Refresh reads them into FTasks and
 * builds the rows in the same order, which lets SelectedTasks map a selected row back to its task
 * by index. The buttons' enabled state follows the selection and whether a scheduler exists. New
 * Task and Properties go through the modal task wizard, and the list is read again only when the
 * wizard is accepted. Run and Delete act on every selected task.
 */
#include "ui/jobs/UTaskListForm.h"

#include "app/UBatchOptions.h"
#include "app/UTaskScheduler.h"
#include "app/UTaskTrigger.h"
#include "log/UMessageBox.h"
#include "ui/common/UQtText.h"
#include "ui/common/USlotGuard.h"
#include "ui/jobs/UNewTaskWizard.h"
#include "util/UFileIO.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSysInfo>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <ctime>
#include <unistd.h>

namespace {

QString TimeText(const QDateTime& time)
{
    // An invalid time, meaning none is known, shows as "Never".
    return time.isValid() ? time.toString("yyyy-MM-dd HH:mm") : QString("Never");
}

QString NextRunText(const TScheduledTask& task)
{
    try {
        const auto next = TTaskScheduler::NextRun(task, std::time(nullptr));
        // A task with no next run gives an empty optional and shows "Never". A std::exception
        // thrown while the schedule is worked out shows "Not understood" instead of ending the
        // refresh.
        return next ? TimeText(QDateTime::fromSecsSinceEpoch(*next)) : QString("Never");
    } catch (const std::exception&) {
        return "Not understood";
    }
}

// The last run wrote the log file its script names.
QString LastRunText(const TScheduledTask& task)
{
    // The script is read only when it is readable. A missing or unreadable program, a script that
    // names no log file, or a log file that does not exist all show "Never".
    const std::optional<std::string> script =
        ::access(task.Program.c_str(), R_OK) == 0 ? ReadFileBytes(task.Program) : std::optional<std::string>();
    const std::string logFile = script ? TBatchOptions::LogFileOfScript(*script) : std::string();
    const QFileInfo log(ToQString(logFile));
    return TimeText(!logFile.empty() && log.exists() ? log.lastModified() : QDateTime());
}

QString StatusText(const TScheduledTask& task)
{
    // The status only checks whether the program file is executable by this process now; it does
    // not look at how the last run ended.
    return ::access(task.Program.c_str(), X_OK) == 0 ? "Ready" : "Program missing";
}

QString ScheduleText(const TScheduledTask& task)
{
    return ToQString(TTaskTrigger::Of(task).Describe());
}

QPushButton* NewButton(const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    return button;
}

} // namespace

// Every widget is created in the initializer list, so all of them exist before any connection or
// Refresh uses them.
TTaskListForm::TTaskListForm(std::unique_ptr<TTaskScheduler> scheduler, QWidget* parent)
    : QDialog(parent), FScheduler(std::move(scheduler)), FStrip(new QLabel), FGrid(new QTreeWidget),
      btnNewTask(NewButton("btnNewTask", "New Task")), btnRun(NewButton("btnRun", "Run")),
      btnDelete(NewButton("btnDelete", "Delete")), btnProperties(NewButton("btnProperties", "Properties")),
      btnRefresh(NewButton("btnRefresh", "Refresh"))
{
    setObjectName("TTaskListForm");
    setWindowTitle("Task Scheduler");
    FStrip->setObjectName("lblStrip");
    FStrip->setText(QString(" Scheduled tasks on %1").arg(QSysInfo::machineHostName()));
    FGrid->setObjectName("lvTasks");
    FGrid->setAccessibleName("Scheduled tasks");
    FGrid->setRootIsDecorated(false);
    FGrid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FGrid->setHeaderLabels({"Name", "Schedule", "Next Run Time", "Last Run Time", "Status", "Creator"});
    FGrid->setMinimumSize(760, 220);

    auto* actions = new QHBoxLayout;
    for (QPushButton* b : {btnNewTask, btnRun, btnDelete, btnProperties, btnRefresh})
        actions->addWidget(b);
    actions->addStretch(1);
    auto* close = new QDialogButtonBox(QDialogButtonBox::Close);
    close->button(QDialogButtonBox::Close)->setObjectName("btnClose");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FStrip);
    layout->addLayout(actions);
    layout->addWidget(FGrid, 1);
    layout->addWidget(close);

    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(btnNewTask, &QPushButton::clicked, this, Guarded([this] { NewTaskClick(); }));
    connect(btnRun, &QPushButton::clicked, this, Guarded([this] { RunClick(); }));
    connect(btnDelete, &QPushButton::clicked, this, Guarded([this] { DeleteClick(); }));
    connect(btnProperties, &QPushButton::clicked, this, Guarded([this] { PropertiesClick(); }));
    connect(btnRefresh, &QPushButton::clicked, this, Guarded([this] { Refresh(); }));
    connect(FGrid, &QTreeWidget::itemSelectionChanged, this, Guarded([this] { EnableActions(); }));
    connect(FGrid, &QTreeWidget::itemDoubleClicked, this, Guarded([this] { PropertiesClick(); }));

    // Without a scheduler a word-wrapped notice goes in at index 1, between the host strip and the
    // button row.
    if (!FScheduler) {
        auto* missing = new QLabel(TTaskScheduler::NoSchedulerMessage, this);
        missing->setObjectName("lblNoScheduler");
        missing->setWordWrap(true);
        layout->insertWidget(1, missing);
    }
    // Runs last, because EnableActions touches every button and the grid.
    GuardedCall([this] { Refresh(); });
}

TTaskListForm::~TTaskListForm() = default;

void TTaskListForm::Refresh()
{
    FGrid->clear();
    // With no scheduler the list is empty, so the grid has no rows, nothing can be selected, and
    // Run, Delete and Properties stay disabled.
    FTasks = FScheduler ? FScheduler->Tasks() : std::vector<TScheduledTask>();
    for (const TScheduledTask& task : FTasks)
        new QTreeWidgetItem(FGrid, {ToQString(task.Name), ScheduleText(task), NextRunText(task), LastRunText(task),
                                    StatusText(task), ToQString(task.Creator)});
    // Columns are sized after all rows are in, so each column fits its widest cell.
    for (int c = 0; c < FGrid->columnCount(); ++c)
        FGrid->resizeColumnToContents(c);
    EnableActions();
}

void TTaskListForm::EnableActions()
{
    const int selected = static_cast<int>(FGrid->selectedItems().size());
    // New Task and Refresh need only a scheduler, not a selection.
    btnNewTask->setEnabled(FScheduler != nullptr);
    btnRefresh->setEnabled(FScheduler != nullptr);
    btnRun->setEnabled(selected > 0);
    btnDelete->setEnabled(selected > 0);
    // Properties edits a single task, so it is enabled for exactly one selected row.
    btnProperties->setEnabled(selected == 1);
}

std::vector<TScheduledTask> TTaskListForm::SelectedTasks() const
{
    std::vector<TScheduledTask> tasks;
    for (QTreeWidgetItem* item : FGrid->selectedItems())
        tasks.push_back(FTasks.at(static_cast<std::size_t>(FGrid->indexOfTopLevelItem(item))));
    return tasks;
}

bool TTaskListForm::RunWizard(const TScheduledTask& task, bool editing)
{
    if (!FScheduler) {
        ShowMessageBox(TTaskScheduler::NoSchedulerMessage);
        return false;
    }
    TNewTaskWizard wizard(*FScheduler, task, editing, this);
    // The list is read again only after an accepted wizard; a cancelled wizard leaves the grid as
    // it was.
    if (wizard.exec() != QDialog::Accepted)
        return false;
    Refresh();
    return true;
}

void TTaskListForm::NewTaskForProgram(const QString& program)
{
    TScheduledTask task;
    task.Program = ToStdString(program);
    // The name is the file name without its last suffix. For example,
    // "/opt/jobs/nightly.backup.sh" becomes "nightly.backup". An empty program gives an empty
    // name.
    task.Name = ToStdString(QFileInfo(program).completeBaseName());
    RunWizard(task, false);
}

void TTaskListForm::NewTaskClick()
{
    // No program preset: started by a scheduler without arguments, this
    // program would try to open its window; a task runs a script.
    NewTaskForProgram(QString());
}

void TTaskListForm::RunClick()
{
    // Each selected task is started at once, in row order. The list is not refreshed afterwards.
    for (const TScheduledTask& task : SelectedTasks())
        TTaskScheduler::RunNow(task);
}

void TTaskListForm::DeleteClick()
{
    const std::vector<TScheduledTask> tasks = SelectedTasks();
    // Without a selection no question is asked. Any answer but Yes deletes nothing.
    if (tasks.empty() || AskMessageBox({"", "Are you sure you want to delete the selected task(s)?",
                                        TMessageKind::Question, TMessageButtons::YesNo}) != TMessageAnswer::Yes)
        return;
    // Each removal is guarded on its own, so the loop goes on past a task that cannot be removed.
    // The final Refresh shows which tasks remain.
    for (const TScheduledTask& task : tasks)
        GuardedCall([&] { FScheduler->Remove(task.Name); });
    Refresh();
}

void TTaskListForm::PropertiesClick()
{
    const std::vector<TScheduledTask> tasks = SelectedTasks();
    if (tasks.size() == 1)
        RunWizard(tasks.front(), true);
}
