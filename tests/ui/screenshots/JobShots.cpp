// The dialogs that turn a session into an unattended job.
#include "Shots.h"
#include "app/UBatchOptions.h"
#include "app/UCronTaskScheduler.h"
#include "app/UDialogFactory.h"
#include "app/ULogonBatchOptions.h"
#include "db/oracle/UOracleDBLogonOption.h"
#include "db/postgres/UPostgresDBLogonOption.h"
#include "model/USessionKinds.h"
#include "settings/URegistry.h"
#include "support/StandInCrontab.h"
#include "support/TestEnv.h"
#include "ui/jobs/ULogonBatchFileCreateDlg.h"
#include "ui/jobs/UNewTaskWizard.h"
#include "ui/jobs/UStartTaskDlg.h"
#include "ui/jobs/UTaskListForm.h"

namespace {

void ShootBatchFileDialog(const TTempDir& dir)
{
    // Both servers are dereferenced, so both must be configured in the environment; each is read
    // into a testenv::PgServer.
    const testenv::PgServer ora = *testenv::OraStandinFromEnv();
    const testenv::PgServer pg = *testenv::PgServerFromEnv();
    TOracleDBLogonOption source;
    source.Username = ora.user;
    source.Password = ora.password;
    source.Protocol = TOracleDBLogonOption::TcpIpConnect;
    source.Server = ora.host;
    source.Port = ora.port;
    source.Database = ora.database;
    source.Mode = "normal";
    TPostgresDBLogonOption target;
    target.Username = pg.user;
    target.Password = pg.password;
    target.Server = pg.host;
    target.Port = pg.port;
    target.Database = pg.database;
    // The options point at the two logon objects on this stack frame, which outlive the dialog.
    TLogonBatchOptions options(&source, &target);
    options.SessionFile = dir.File("nightly orders.uld");
    options.LogFile = dir.File("nightly orders.log");
    options.BatchFile = dir.File("nightly orders.sh");
    TLogonBatchFileCreateDlg dialog(options);
    Shoot(dialog, "batch-file");
}

void ShootStartTask()
{
    // index++ % 2 gives value names 0, 1, 0. The two TableToTable paths fill "0" and "1" under
    // their key, and the TableSetToTableSet path takes "0" under its own key, so each kind's list
    // starts at 0.
    const char* recent[][2] = {{"TableToTable", "/home/user/jobs/customers.uld"},
                               {"TableToTable", "/home/user/jobs/orders.uld"},
                               {"TableSetToTableSet", "/home/user/jobs/sample schema.ula"}};
    int index = 0;
    for (const auto& r : recent)
        WriteRegString(TSessionKinds::GetSessionFileSetting(r[0]).MruRegistryKey(), std::to_string(index++ % 2), r[1]);
    // A factory with no hooks set; the dialog is only captured, never clicked.
    TDialogFactory dialogs;
    TStartTaskDlg dialog(dialogs);
    Shoot(dialog, "start-task");
}

void ShootTasks(const TTempDir& dir)
{
    TStandInCrontab crontab;
    // The user's own entry sits beside the three saved tasks, which all run the same batch file.
    crontab.SetTable("# the user's own entries stay as they are\n30 6 * * 1 /usr/bin/report\n");
    TCronTaskScheduler scheduler;
    TBatchOptions options;
    options.SessionFile = dir.File("nightly orders.uld");
    options.LogFile = dir.File("nightly orders.log");
    options.BatchFile = dir.File("nightly orders.sh");
    options.CreateBatchFile();
    // Brace-initialized in the struct's member order.
    TScheduledTask nightly{"nightly orders", "30 2 * * *", 0, options.BatchFile, ""};
    scheduler.Save(nightly);
    scheduler.Save({"monthly schema copy", "0 4 1 * *", 0, options.BatchFile, ""});
    scheduler.Save({"every quarter hour", "*/15 8-18 * * 1-5", 0, options.BatchFile, ""});

    // The list gets its own scheduler, which reads the crontab the three saves wrote.
    TTaskListForm list(std::make_unique<TCronTaskScheduler>());
    list.resize(900, 320);
    Shoot(list, "task-list");

    TScheduledTask preset;
    preset.Name = "nightly orders";
    preset.Program = options.BatchFile;
    TNewTaskWizard wizard(scheduler, preset, false);
    Shoot(wizard, "new-task-wizard");

    // A null scheduler gives the form with the no-scheduler message; it is sized taller to fit it.
    TTaskListForm none(nullptr);
    none.resize(900, 380);
    Shoot(none, "task-list-no-scheduler");
}

} // namespace

void ShootJobDialogs(const TShotContext&)
{
    // One temporary folder serves both calls that take it and lives until all three captures are
    // done.
    TTempDir dir;
    ShootBatchFileDialog(dir);
    ShootStartTask();
    ShootTasks(dir);
}
