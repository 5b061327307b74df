// The batch-file dialog: proposals, the checks, the files it writes and
// "Create && Schedule Task" against the stand-in crontab; the scheduled
// entry then runs the session as cron would.
#include "app/CmdLineRun.h"
#include "app/UCronTaskScheduler.h"
#include "app/ULogonBatchOptions.h"
#include "settings/UMyIniFile.h"
#include "support/ModalWatcher.h"
#include "support/StandInCrontab.h"
#include "support/UiTestApp.h"
#include "ui/jobs/UDesktopOpener.h"
#include "ui/jobs/UFileNameEdit.h"
#include "ui/jobs/ULogonBatchFileCreateDlg.h"
#include "ui/jobs/UNewTaskWizard.h"
#include "ui/jobs/UTaskListForm.h"
#include "util/UFileIO.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>
#include <QTreeWidget>

#include <filesystem>
#include <sys/stat.h>

namespace {

// Looks the control up by object name among all descendants of `parent`, since findChild searches
// recursively. A missing or renamed control throws with its name, so the test fails with that name
// instead of dereferencing null.
template <class T> T& Child(const QObject& parent, const char* name)
{
    T* child = parent.findChild<T*>(name);
    if (child == nullptr)
        throw std::runtime_error(std::string("no control ") + name);
    return *child;
}

// Sends a real left click through QTest, so the button's clicked signal and the dialog's handlers
// run as they would for the user.
void Click(const QObject& form, const char* button)
{
    QTest::mouseClick(&Child<QPushButton>(form, button), Qt::LeftButton);
}

QString Text(const QObject& form, const char* edit)
{
    return Child<QLineEdit>(form, edit).text();
}

// Changes only the edit's text; the dialog reads its fields when a button is pressed, not here.
void SetText(const QObject& form, const char* edit, const std::string& text)
{
    Child<QLineEdit>(form, edit).setText(QString::fromStdString(text));
}

// Keeps the permission bits and drops the file-type bits: a regular file stat reports as 0100700
// comes back as 0700. If stat fails, the failure is recorded and the zeroed struct yields 0.
mode_t ModeOf(const std::string& file)
{
    struct stat st {};
    EXPECT_EQ(::stat(file.c_str(), &st), 0) << file;
    return st.st_mode & 07777;
}

// Records what would be opened in the user's editor instead of opening it.
class TOpenedFiles {
public:
    // The handler captures `this`, so every file the dialog would open lands in Files. The
    // destructor clears the handler so later tests never write into a destroyed vector.
    TOpenedFiles()
    {
        TDesktopOpener::SetHandler([this](const QString& f) { Files.push_back(f.toStdString()); });
    }
    ~TOpenedFiles() { TDesktopOpener::SetHandler(nullptr); }
    std::vector<std::string> Files;
};

// Connection settings that pass their checks; nothing connects with them.
class BatchFileDlg : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The application object must exist before any widget is built, so this comes first.
        UiTestApp();
        // Passwords are later searched for in the written script to show they are not stored in it
        // as typed.
        Source.Username = "scott";
        Source.Password = "ti'ger";
        Source.Protocol = TOracleDBLogonOption::TcpIpConnect;
        Source.Server = "orahost";
        Source.Port = "1521";
        Source.Database = "ORCL";
        Target.Username = "loader";
        Target.Password = "s3cret";
        Target.Server = "pghost";
        Target.Port = "5432";
        Target.Database = "dw";
        // The session lives in the test's temporary directory, next to the log and script names
        // FillNames proposes.
        Session = Dir.File("orders.uld");
        // The exact bytes are compared after a failed check to prove the dialog left the session
        // untouched. The 0644 mode lets the OK test see the dialog tighten it to 0600.
        WriteWholeFile(Session, "[Load]\r\nConvertType=TableToTable\r\n");
        ::chmod(Session.c_str(), 0644);
        FillNames();
    }
    // The dialog copies its fields into the options, so each dialog starts
    // from these.
    void FillNames()
    {
        Options.SessionFile = Session;
        Options.LogFile = Dir.File("orders.log");
        Options.BatchFile = Dir.File("orders.sh");
    }

    TIsolatedHome Home;
    TTempDir Dir;
    TOracleDBLogonOption Source;
    TPostgresDBLogonOption Target;
    // Given the addresses of Source and Target, which are declared above it, so both are built
    // before it and destroyed after it.
    TLogonBatchOptions Options{&Source, &Target};
    std::string Session;
    // Collects the texts of messages shown during the test; tests clear it before a click and
    // compare it afterwards.
    TScriptedDialogs Dialogs;
    // Installed for every test, so no editor is ever launched and each test can check what would
    // have been opened.
    TOpenedFiles Opened;
};

} // namespace

TEST_F(BatchFileDlg, ShowsBothConnectionsWithTheirPasswordsHidden)
{
    TLogonBatchFileCreateDlg dialog(Options);
    EXPECT_EQ(dialog.windowTitle(), "Create Batch File");
    EXPECT_EQ(Child<QLabel>(dialog, "lblSourceDBType").text(), "Oracle (Source DB)");
    EXPECT_EQ(Child<QLabel>(dialog, "lblDestDBType").text(), "PostgreSQL (Target DB)");
    // The labels show exactly what the options produce, so any masking of the passwords comes from
    // SourceParamsText and DestParamsText.
    EXPECT_EQ(Child<QLabel>(dialog, "lblSourceDBOptionString").text().toStdString(), Options.SourceParamsText());
    EXPECT_EQ(Child<QLabel>(dialog, "lblDestDBOptionString").text().toStdString(), Options.DestParamsText());
    for (const char* label : {"lblSourceDBOptionString", "lblDestDBOptionString"}) {
        EXPECT_TRUE(Child<QLabel>(dialog, label).text().contains("password=\"******\""));
        EXPECT_FALSE(Child<QLabel>(dialog, label).text().contains("tiger"));
        EXPECT_FALSE(Child<QLabel>(dialog, label).text().contains("s3cret"));
    }
    // In Qt button text a single & marks a shortcut letter, so "&&" is what is stored to display
    // one ampersand.
    EXPECT_EQ(Child<QPushButton>(dialog, "btnScheduleTask").text(), "Create && Schedule Task");

    // A side without a connection keeps its type label blank.
    TLogonBatchOptions sourceOnly(&Source, nullptr);
    // Built with no target connection: only the destination type label should stay blank.
    TLogonBatchFileCreateDlg oneSide(sourceOnly);
    EXPECT_EQ(Child<QLabel>(oneSide, "lblDestDBType").text(), "");
    EXPECT_EQ(Child<QLabel>(oneSide, "lblSourceDBType").text(), "Oracle (Source DB)");
}

TEST_F(BatchFileDlg, SessionFileProposesTheOtherTwoNames)
{
    struct Case {
        const char* Session;
        const char* Log;
        const char* Script;
    } cases[] = {
        {"/s/a.ula", "/s/a.log", "/s/a.sh"},
        {"/x.uld/a.uld", "/x.uld/a.log", "/x.uld/a.sh"},
        {"/jobs/NIGHTLY.ULQ", "/jobs/NIGHTLY.log", "/jobs/NIGHTLY.sh"},
        {"/x.uld/noext", "/x.uld/noext.log", "/x.uld/noext.sh"},
        {"/x/a.log", "/x/a.log.log", "/x/a.sh"},
    };
    TLogonBatchOptions empty(&Source, &Target);
    TLogonBatchFileCreateDlg dialog(empty);
    // Opened from the main window, every field starts empty.
    for (const char* edit : {"edtSessionFile", "edtLogFile", "edtBatchFile"})
        EXPECT_EQ(Text(dialog, edit), "") << edit;
    // Each case calls SetSessionFile on the same dialog, so the proposals replace earlier ones
    // rather than filling only empty fields. The log name swaps the last extension for .log,
    // unless the session already ends in .log, where .log is appended ("/x/a.log" gives
    // "/x/a.log.log"). A dot in a directory name is not taken as an extension.
    for (const Case& c : cases) {
        dialog.SetSessionFile(c.Session);
        EXPECT_EQ(Text(dialog, "edtSessionFile"), c.Session);
        EXPECT_EQ(Text(dialog, "edtLogFile"), c.Log) << c.Session;
        EXPECT_EQ(Text(dialog, "edtBatchFile"), c.Script) << c.Session;
    }
    // The mode is stored in lower case ("TASK" becomes "task"), and the session label changes to
    // match.
    dialog.SetMode("TASK");
    EXPECT_EQ(Child<QLabel>(dialog, "lblSessionFile").text(), "Task File");
    EXPECT_EQ(empty.Mode, "task");
}

TEST_F(BatchFileDlg, EachFailedCheckShowsItsMessageWritesNothingAndStaysOpen)
{
    struct Step {
        const char* Edit; // cleared before OK
        const char* Message;
    } steps[] = {
        {"edtSessionFile", "Please enter sessoin file name."},
        {"edtLogFile", "Please enter log file name."},
        {"edtBatchFile", "Please enter batch file name."},
    };
    for (const Step& s : steps) {
        // The previous dialog may have copied an emptied field back into Options, so the names are
        // restored before each new dialog.
        FillNames();
        TLogonBatchFileCreateDlg dialog(Options);
        dialog.show();
        SetText(dialog, s.Edit, "");
        // Cleared so that only the message from this click is compared.
        Dialogs.Messages.clear();
        Click(dialog, "btnOK");
        EXPECT_EQ(Dialogs.Texts(), std::vector<std::string>{s.Message});
        EXPECT_TRUE(dialog.isVisible()) << s.Edit;
        // A failed check writes no script and leaves the session file byte for byte as SetUp wrote
        // it.
        EXPECT_FALSE(std::filesystem::exists(Options.BatchFile));
        EXPECT_EQ(ReadWholeFile(Session), "[Load]\r\nConvertType=TableToTable\r\n");
    }
    // The connection settings are checked first.
    Target.Server.clear();
    // All three file names are filled, yet the message names the server: the connection check runs
    // before the file-name checks.
    FillNames();
    TLogonBatchFileCreateDlg dialog(Options);
    dialog.show();
    Dialogs.Messages.clear();
    Click(dialog, "btnOK");
    EXPECT_EQ(Dialogs.Texts(), std::vector<std::string>{"Please enter Server (hostname or ip)."});
    EXPECT_TRUE(Opened.Files.empty());
}

TEST_F(BatchFileDlg, OkWritesThePrivateSessionAndTheQuotedScriptThenOpensIt)
{
    TLogonBatchFileCreateDlg dialog(Options);
    dialog.show();
    Click(dialog, "btnOK");
    // On success a single message names the script, the dialog closes as Accepted, and the script
    // goes to the editor handler.
    EXPECT_EQ(Dialogs.Texts(), std::vector<std::string>{"File " + Options.BatchFile + " Created."});
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(Opened.Files, std::vector<std::string>{Options.BatchFile});

    const std::string script = ReadWholeFile(Options.BatchFile);
    // The script must match what the options generate for the running executable.
    EXPECT_EQ(script, Options.ScriptText(ExecutableFile()));
    // Owner-only read, write and execute: 0700.
    EXPECT_EQ(ModeOf(Options.BatchFile), 0700u);
    EXPECT_EQ(script.find("ti'ger"), std::string::npos);
    EXPECT_EQ(script.find("s3cret"), std::string::npos);
    // Tightened from the 0644 set in SetUp, because the session now holds both connections.
    EXPECT_EQ(ModeOf(Session), 0600u);
    // The rewritten session gains SourceDB and TargetDB sections and still keeps the Load section
    // it started with.
    const TMyIniFile ini(Session);
    EXPECT_TRUE(ini.SectionExists("SourceDB"));
    EXPECT_TRUE(ini.SectionExists("TargetDB"));
    EXPECT_TRUE(ini.SectionExists("Load"));
}

TEST_F(BatchFileDlg, ScheduleWithAFailedCheckSchedulesNothing)
{
    TStandInCrontab crontab;
    // An existing entry, which must survive a refused schedule unchanged.
    crontab.SetTable("0 0 * * * /bin/true\n");
    TModalWatcher modals;
    TLogonBatchFileCreateDlg dialog(Options);
    dialog.show();
    SetText(dialog, "edtLogFile", "");
    Click(dialog, "btnScheduleTask");
    // Lets queued events run, so a wizard that was wrongly about to open would have shown up in
    // the watcher.
    QTest::qWait(50);
    EXPECT_EQ(Dialogs.Texts(), std::vector<std::string>{"Please enter log file name."});
    EXPECT_TRUE(modals.Seen.empty());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(crontab.Table(), "0 0 * * * /bin/true\n");
    EXPECT_FALSE(std::filesystem::exists(Options.BatchFile));
}

namespace {

// The dialog against the real servers: the session it schedules must run.
class BatchFileDlgRun : public CmdLineRun {
protected:
    void SetUp() override
    {
        // The application object is created before CmdLineRun prepares its servers and sessions.
        UiTestApp();
        CmdLineRun::SetUp();
    }
};

} // namespace

TEST_F(BatchFileDlgRun, CreateAndScheduleAddsOneEntryThatRunsTheSessionHeadless)
{
    // A comment line, a MAILTO setting and a command whose % cron treats specially; the scheduler
    // must keep all of them byte for byte.
    const std::string userTable = "# m h dom mon dow command\nMAILTO=\"\"\n*/5 * * * * /usr/bin/backup '%H'\n";
    TStandInCrontab crontab;
    crontab.SetTable(userTable);
    TScriptedDialogs dialogs;
    TOracleDBLogonOption source = SourceOption();
    TPostgresDBLogonOption target = TargetOption();
    TLogonBatchOptions options(&source, &target);
    // The script runs this built binary rather than the test executable.
    options.Executable = TabrelayBin();
    // The space in the name checks that the script path survives both the wizard and the cron
    // command. The task name offered is the script's base name, "nightly orders".
    options.SessionFile = SaveSession("nightly orders.uld");
    options.LogFile = Log();
    options.BatchFile = Home.Dir().File("nightly orders.sh");

    TModalWatcher modals;
    QString wizardProgram;
    // Each action runs when a modal window of that class opens: the wizard is set to daily at
    // 02:30 and finished, and the program it shows is kept for comparison.
    modals.Actions["TNewTaskWizard"] = [&](QWidget& w) {
        auto& wizard = dynamic_cast<TNewTaskWizard&>(w);
        wizardProgram = wizard.ProgramEdit().Text();
        EXPECT_EQ(wizard.NameEdit().text(), "nightly orders");
        wizard.KindBox().setCurrentIndex(1); // Daily
        wizard.TimeEdit().setTime(QTime(2, 30));
        Click(wizard, "btnFinish");
    };
    int listed = -1;
    // The task list must show just the new task with its schedule text, then is dismissed.
    modals.Actions["TTaskListForm"] = [&](QWidget& w) {
        auto& list = dynamic_cast<TTaskListForm&>(w);
        listed = list.Grid().topLevelItemCount();
        EXPECT_EQ(list.Grid().topLevelItem(0)->text(1), "At 02:30 every day");
        list.reject();
    };
    TLogonBatchFileCreateDlg dialog(options);
    dialog.show();
    Click(dialog, "btnScheduleTask");
    EXPECT_EQ(modals.Seen, (std::vector<QString>{"TNewTaskWizard", "TTaskListForm"}));
    EXPECT_EQ(wizardProgram.toStdString(), options.BatchFile);
    EXPECT_EQ(listed, 1);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The streamed front() is evaluated only when the check fails, which is when Texts() is not
    // empty.
    EXPECT_TRUE(dialogs.Texts().empty()) << dialogs.Texts().front();

    // Exactly one marked entry after the user's lines, kept byte for byte.
    TCronTaskScheduler scheduler;
    // A fresh scheduler reads the crontab back, so this checks what was actually written.
    const std::vector<TScheduledTask> tasks = scheduler.Tasks();
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_EQ(tasks[0].Program, options.BatchFile);
    EXPECT_EQ(crontab.Table(), userTable + TCronTaskScheduler::EntryLines(tasks[0]));

    // Run as cron would: no display, no user environment (only the test's
    // choice of the Oracle stand-in), the script found by its absolute path.
    const TRunResult run = RunProgram("/usr/bin/env", {"-i", "TABRELAY_ORACLE_BACKEND=standin", "/bin/sh", "-c",
                                                       TCronTaskScheduler::Command(tasks[0])});
    // A non-zero status shows the script or binary needed something cron does not provide; stderr
    // is printed to tell what.
    EXPECT_EQ(run.Status, 0) << run.Stderr;
    // The five sample rows reached the target, and the run wrote its log.
    EXPECT_EQ(Rows("wide"), 5);
    EXPECT_FALSE(LogLines(Log()).empty());

    // Removing the task must give back the user's table exactly as it was set.
    scheduler.Remove(tasks[0].Name);
    EXPECT_EQ(crontab.Table(), userTable);
}
