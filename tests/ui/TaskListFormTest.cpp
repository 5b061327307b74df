// The task list and the new-task wizard against the stand-in crontab.
#include "app/UBatchOptions.h"
#include "app/UCronTaskScheduler.h"
#include "support/ModalWatcher.h"
#include "support/StandInCrontab.h"
#include "support/UiTestApp.h"
#include "ui/jobs/UFileNameEdit.h"
#include "ui/jobs/UNewTaskWizard.h"
#include "ui/jobs/UTaskListForm.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>
#include <QTreeWidget>

#include <filesystem>
#include <utime.h>

namespace {

// A script of the batch dialog's form, its log file in the same folder.
std::string WriteScript(const TTempDir& dir, const std::string& name)
{
    // Uses /bin/true as the executable and writes the script with CreateBatchFile. The session,
    // log and script share one folder and one base name, so "ran" gives ran.uld, ran.log and
    // ran.sh.
    TBatchOptions options;
    options.Executable = "/bin/true";
    options.SessionFile = dir.File(name + ".uld");
    options.LogFile = dir.File(name + ".log");
    options.BatchFile = dir.File(name + ".sh");
    options.CreateBatchFile();
    return options.BatchFile;
}

// Sets only name, schedule and program; every other field keeps its default.
TScheduledTask Task(const std::string& name, const std::string& schedule, const std::string& program)
{
    TScheduledTask task;
    task.Name = name;
    task.Schedule = schedule;
    task.Program = program;
    return task;
}

// Throws with the button's name instead of returning null, so a missing or renamed button fails
// the test with a readable message.
QPushButton& Button(const QObject& form, const char* name)
{
    auto* button = form.findChild<QPushButton*>(name);
    if (button == nullptr)
        throw std::runtime_error(std::string("no button ") + name);
    return *button;
}

// Collects the text of every column of one top-level row so whole rows can be compared at once.
// The row must exist.
std::vector<QString> Row(const QTreeWidget& grid, int row)
{
    std::vector<QString> cells;
    cells.reserve(static_cast<std::size_t>(grid.columnCount()));
    for (int c = 0; c < grid.columnCount(); ++c)
        cells.push_back(grid.topLevelItem(row)->text(c));
    return cells;
}

// A comment and an entry the scheduler did not make. Tests check that saves and deletes leave both
// byte for byte.
const std::string UserTable = "# the user's own\n30 6 * * 1 /usr/bin/report\n";

class TaskList : public ::testing::Test {
protected:
    // Each test starts with a crontab that holds only UserTable.
    void SetUp() override
    {
        UiTestApp();
        Crontab.SetTable(UserTable);
    }

    TTempDir Dir;
    TStandInCrontab Crontab;
    TScriptedDialogs Dialogs;
};

} // namespace

// The grid has six columns: name, readable schedule, next run, last run or "Never", status, and
// creator. The status is "Ready", or "Program missing" once the script file is removed.
TEST_F(TaskList, ListsOurTasksWithScheduleRunTimesStatusAndCreator)
{
    const std::string ran = WriteScript(Dir, "ran");
    const std::string gone = WriteScript(Dir, "gone");
    TCronTaskScheduler scheduler;
    scheduler.Save(Task("ran", "15 1 * * *", ran));
    scheduler.Save(Task("gone", "0 4 1 * *", gone));
    std::filesystem::remove(gone);
    // The last run is the time its log file was written.
    WriteWholeFile(Dir.File("ran.log"), "x");
    const QDateTime written(QDate(2026, 3, 4), QTime(5, 6));
    // Sets both the access and the modification time of the log to one instant. The grid shows it
    // as local time to the minute.
    const utimbuf times{written.toSecsSinceEpoch(), written.toSecsSinceEpoch()};
    ::utime(Dir.File("ran.log").c_str(), &times);

    // The form gets its own scheduler, yet it lists what the local scheduler saved, because both
    // work on the same crontab.
    TTaskListForm form(std::make_unique<TCronTaskScheduler>());
    EXPECT_EQ(form.windowTitle(), "Task Scheduler");
    const QTreeWidget& grid = form.Grid();
    ASSERT_EQ(grid.topLevelItemCount(), 2);
    EXPECT_EQ(grid.headerItem()->text(2), "Next Run Time");
    const QString creator = QString::fromStdString(scheduler.Tasks().front().Creator);
    // Computes the expected next run from the current time with the same NextRun the form uses, so
    // the expected row does not hard-code a time.
    const auto next = [](const TScheduledTask& t) {
        return QDateTime::fromSecsSinceEpoch(*TTaskScheduler::NextRun(t, std::time(nullptr)))
            .toString("yyyy-MM-dd HH:mm");
    };
    EXPECT_EQ(Row(grid, 0), (std::vector<QString>{"ran", "At 01:15 every day", next(Task("", "15 1 * * *", "")),
                                                  "2026-03-04 05:06", "Ready", creator}));
    EXPECT_EQ(Row(grid, 1),
              (std::vector<QString>{"gone", "At 04:00 on day 1 of every month", next(Task("", "0 4 1 * *", "")),
                                    "Never", "Program missing", creator}));

    // Run and Delete need a selection, Properties exactly one.
    EXPECT_FALSE(Button(form, "btnRun").isEnabled());
    // With nothing selected Run and Properties are disabled. Selecting both rows enables Delete,
    // but Properties stays off because it needs exactly one row.
    EXPECT_FALSE(Button(form, "btnProperties").isEnabled());
    form.Grid().selectAll();
    EXPECT_TRUE(Button(form, "btnDelete").isEnabled());
    EXPECT_FALSE(Button(form, "btnProperties").isEnabled());

    // "No" keeps everything; "Yes" deletes each selected task.
    form.DeleteClick();
    // No answer is queued for the first DeleteClick, so the confirmation is not Yes and both tasks
    // stay. Queuing Yes before the second call deletes both.
    EXPECT_EQ(Dialogs.Texts(), std::vector<std::string>{"Are you sure you want to delete the selected task(s)?"});
    EXPECT_EQ(scheduler.Tasks().size(), 2u);
    Dialogs.Answers.push_back(TMessageAnswer::Yes);
    form.DeleteClick();
    EXPECT_EQ(form.Grid().topLevelItemCount(), 0);
    // After the deletes the crontab is exactly UserTable again.
    EXPECT_EQ(Crontab.Table(), UserTable);
}

// The script writes "$DISPLAY|$PATH" to the marker. The result "|/usr/bin:/bin" means DISPLAY is
// empty and PATH is a fixed short list rather than the test process's own.
TEST_F(TaskList, RunStartsTheScriptAtOnceInABareEnvironment)
{
    const std::string marker = Dir.File("ran");
    const std::string script = Dir.File("job.sh");
    WriteWholeFile(script, "#!/bin/sh\nprintf '%s|%s' \"$DISPLAY\" \"$PATH\" > '" + marker + "'\n");
    // owner_all makes the script executable; without it the run could not start it and the marker
    // would never appear.
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    TCronTaskScheduler().Save(Task("job", "0 3 * * *", script));
    TTaskListForm form(std::make_unique<TCronTaskScheduler>());
    form.Grid().selectAll();
    form.RunClick();
    // The run is asynchronous, so this polls for up to 5000 ms. It waits for a non-empty file so
    // it does not read one the shell has created but not yet written.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return std::filesystem::exists(marker) && std::filesystem::file_size(marker) > 0; }, 5000));
    EXPECT_EQ(ReadWholeFile(marker), "|/usr/bin:/bin");
}

TEST_F(TaskList, WithoutASchedulerSaysWhatToInstall)
{
    // With a null scheduler the form shows NoSchedulerMessage in a label and disables New Task.
    // NewTaskForProgram reports the same text in a message instead of opening the wizard.
    TTaskListForm form(nullptr);
    EXPECT_EQ(form.findChild<QLabel*>("lblNoScheduler")->text(), TTaskScheduler::NoSchedulerMessage);
    EXPECT_FALSE(Button(form, "btnNewTask").isEnabled());
    form.NewTaskForProgram("/x/a.sh");
    EXPECT_EQ(Dialogs.Texts(), std::vector<std::string>{TTaskScheduler::NoSchedulerMessage});
}

TEST_F(TaskList, WizardShowsTheNextRunAndSavesOnlyWhatCanRun)
{
    const std::string script = WriteScript(Dir, "nightly");
    TCronTaskScheduler scheduler;
    TScheduledTask preset;
    preset.Name = "nightly";
    preset.Program = script;
    // Name and program come from the preset, so the program edit shows the script path.
    TNewTaskWizard wizard(scheduler, preset, false);
    EXPECT_EQ(wizard.windowTitle(), "Scheduled task wizard");
    EXPECT_EQ(wizard.ProgramEdit().Text().toStdString(), script);
    // A new task runs nightly; the next run follows every change.
    EXPECT_EQ(wizard.Trigger().Kind, TTaskTrigger::TKind::Daily);
    // For a daily trigger at 23:59 the cron fields are minute then hour: "59 23 * * *".
    wizard.TimeEdit().setTime(QTime(23, 59));
    TScheduledTask daily = wizard.Task();
    EXPECT_EQ(daily.Schedule, "59 23 * * *");
    // The next-run text uses the same next-run computation, with the weekday name in parentheses.
    EXPECT_EQ(wizard.NextRunText(), QDateTime::fromSecsSinceEpoch(*TTaskScheduler::NextRun(daily, std::time(nullptr)))
                                        .toString("yyyy-MM-dd HH:mm (dddd)"));

    // A schedule cron would not take is shown at once and never saved.
    wizard.KindBox().setCurrentIndex(4);
    wizard.ExpressionEdit().setText("61 * * * *");
    EXPECT_TRUE(wizard.NextRunText().contains("minute"));
    EXPECT_FALSE(wizard.Finish());
    ASSERT_EQ(Dialogs.Messages.size(), 1u);
    EXPECT_EQ(Crontab.Table(), UserTable);

    // Every 30 minutes from hour 8 to hour 18, Monday to Friday. It is accepted and saved exactly
    // as typed.
    wizard.ExpressionEdit().setText("*/30 8-18 * * 1-5");
    EXPECT_TRUE(wizard.Finish());
    ASSERT_EQ(scheduler.Tasks().size(), 1u);
    EXPECT_EQ(scheduler.Tasks()[0].Schedule, "*/30 8-18 * * 1-5");
}

TEST_F(TaskList, PropertiesEditTheTaskInPlaceAndCancelChangesNothing)
{
    const std::string script = WriteScript(Dir, "job");
    TCronTaskScheduler scheduler;
    // A Once task: 04:00 on day 1 of month 6, with OnlyInYear holding the year, since a cron line
    // cannot name one.
    TScheduledTask once = Task("job", "0 4 1 6 *", script);
    once.OnlyInYear = 2099;
    scheduler.Save(once);
    TTaskListForm form(std::make_unique<TCronTaskScheduler>());
    form.Grid().selectAll();

    // The watcher runs the action keyed by the wizard's class name on the modal wizard that
    // PropertiesClick opens, so the test can act inside the modal loop.
    TModalWatcher modals;
    modals.Actions["TNewTaskWizard"] = [](QWidget& w) { dynamic_cast<QDialog&>(w).reject(); };
    const std::string before = Crontab.Table();
    form.PropertiesClick();
    EXPECT_EQ(Crontab.Table(), before);

    modals.Actions["TNewTaskWizard"] = [](QWidget& w) {
        auto& wizard = dynamic_cast<TNewTaskWizard&>(w);
        // In edit mode the name cannot change. The trigger is rebuilt as Once, with the year taken
        // from OnlyInYear.
        EXPECT_TRUE(wizard.NameEdit().isReadOnly());
        EXPECT_EQ(wizard.Trigger().Kind, TTaskTrigger::TKind::Once);
        EXPECT_EQ(wizard.Trigger().Year, 2099);
        // Switching to Monthly keeps the time and day and drops the month, so "0 4 1 6 *" becomes
        // "0 4 1 * *" and OnlyInYear returns to 0. The task is updated in place and the grid row
        // is refreshed.
        wizard.KindBox().setCurrentIndex(3); // Monthly
        wizard.Finish();
    };
    form.PropertiesClick();
    const std::vector<TScheduledTask> tasks = scheduler.Tasks();
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_EQ(tasks[0].Schedule, "0 4 1 * *");
    EXPECT_EQ(tasks[0].OnlyInYear, 0);
    EXPECT_EQ(form.Grid().topLevelItem(0)->text(1), "At 04:00 on day 1 of every month");
}
