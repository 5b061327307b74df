/*
 * Tests the main window over an Oracle source and a Postgres target factory. It covers which
 * actions are enabled before and after logon, and how the tab pager of child windows activates,
 * renames and closes them. It also covers what logon, logoff and the start-task dialog do. The
 * fixture's first member runs the application and provider setup, so both exist before the
 * factories and the window declared after it. The logged-on fixture connects both sides directly;
 * tests then call actLogonExecute with AnswerLogonDialog scheduled, which accepts the logon dialog
 * as soon as it is modal.
 */
#include "app/UDialogFactory.h"
#include "support/DbConnect.h"
#include "support/TempDir.h"
#include "support/TestEnv.h"
#include "support/UiTestApp.h"
#include "support/WaitFor.h"
#include "ui/browser/UDBObjectView.h"
#include "ui/logon/UDBToDBLogonForm.h"
#include "ui/main/UDBConvertFormManager.h"
#include "ui/main/UMDIPager.h"
#include "ui/main/UMainForm.h"
#include "ui/sql/USqlForm.h"
#include "ui/sql/USqlMruList.h"

#include "dac/UUniProviders.h"
#include "db/UDBObjectFactory.h"

#include <gtest/gtest.h>

#include <functional>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// The actions that need both sides logged on. They are checked all disabled before logon and all
// enabled after it.
const char* const LoggedOnActions[] = {
    "actLogoff",
    "actTableToTable",
    "actQueryToTable",
    "actTablesToTables",
    "actTablesToTable",
    "actTableToTableSession",
    "actQueryToTableSession",
    "actTablesToTablesSession",
    "actTablesToTableSession",
    "actQuerySource",
    "actQueryTarget",
    "actOpenSourceSql",
    "actOpenTargetSql",
    "actCreateBatchFile",
    "actSourceViewTableData",
    "actTargetViewTableData",
};

// The main window over a source and a target factory that are not logged on.
class MainForm : public ::testing::Test {
protected:
    // By object name. The tab bar of the child windows is named pgcChild.
    QAction* Action(const char* name) const { return Form->findChild<QAction*>(name); }
    QTabBar* Tabs() const { return Form->findChild<QTabBar*>("pgcChild"); }
    std::vector<QString> TabTexts() const
    {
        std::vector<QString> texts;
        texts.reserve(Tabs()->count());
        for (int i = 0; i < Tabs()->count(); ++i)
            texts.push_back(Tabs()->tabText(i));
        return texts;
    }
    // A plain child window with the caption.
    QWidget* AddChild(const QString& caption)
    {
        // The pager takes a function that makes the widget, plus a caption. AddChild returns the
        // new child, or nullptr when making it fails.
        return Form->Pager().AddChild([] { return new QWidget; }, caption);
    }

    // Before the factories, which need the registered classes.
    const bool Registered = [] {
        UiTestApp();
        RegisterUniProviders();
        return true;
    }();
    // Declared before Form, so it is built before the window and destroyed after it.
    TScriptedDialogs Dialogs;
    TDBObjectFactory Source{"Oracle"};
    TDBObjectFactory Target{"Postgres"};
    // Built last, over both factories, and not shown until a test shows it.
    std::unique_ptr<TMainForm> Form = std::make_unique<TMainForm>(Source, Target);
};

TEST_F(MainForm, NotLoggedOnOnlyLogonAndExitAreEnabled)
{
    EXPECT_EQ(Form->windowTitle(), "Tabrelay");
    EXPECT_TRUE(Action("actLogon")->isEnabled());
    EXPECT_TRUE(Action("actExit")->isEnabled());
    for (const char* name : LoggedOnActions)
        EXPECT_FALSE(Action(name)->isEnabled()) << name;
    for (const char* name : {"btnExport", "btnSession", "btnTaskList", "btnQuery"})
        EXPECT_FALSE(Form->findChild<QToolButton*>(name)->isEnabled()) << name;
    for (const char* name : {"mniOpenSession", "mniSqlFileList"})
        EXPECT_FALSE(Form->findChild<QMenu*>(name)->isEnabled()) << name;
    // With no child windows, the tab bar stays hidden.
    EXPECT_FALSE(Tabs()->isVisible());
}

// Which tab is active after one of three closes: the one before it, or the
// last when the first closed.
TEST_F(MainForm, ClosingATabActivatesTheOneBeforeItOrTheLast)
{
    // Each case pairs the index to close with the caption expected to be active among "a", "b" and
    // "c". Closing 0 activates "c", closing 1 activates "a" and closing 2 activates "b".
    const struct {
        int Close;
        QString Active;
    } cases[] = {{0, "c"}, {1, "a"}, {2, "b"}};
    Form->show();
    for (const auto& c : cases) {
        for (const char* caption : {"a", "b", "c"})
            AddChild(caption);
        // The closed tab is made active first, because the choice of the next active tab applies
        // when the active one closes.
        Form->Pager().Activate(c.Close);
        ASSERT_TRUE(Form->Pager().Close(c.Close));
        EXPECT_EQ(Tabs()->count(), 2);
        EXPECT_EQ(Tabs()->tabText(Tabs()->currentIndex()), c.Active) << "closing " << c.Close;
        // The pager's active child must agree with the tab bar's current tab.
        EXPECT_EQ(Form->Pager().Child(Form->Pager().ActiveIndex())->windowTitle(), c.Active);
        // CloseAll empties the pager, so each case starts from three fresh tabs and the bar hides
        // again.
        ASSERT_TRUE(Form->Pager().CloseAll());
        EXPECT_FALSE(Tabs()->isVisible());
    }
}

TEST_F(MainForm, RenamingATabToBlanksChangesNothing)
{
    Form->show();
    QWidget* child = AddChild("first");
    // Rename refuses text made only of spaces and returns false. Text with other characters is
    // kept as given, spaces included.
    EXPECT_FALSE(Form->Pager().Rename(0, "   "));
    EXPECT_EQ(TabTexts(), std::vector<QString>{"first"});
    EXPECT_TRUE(Form->Pager().Rename(0, " renamed "));
    EXPECT_EQ(TabTexts(), std::vector<QString>{" renamed "});
    EXPECT_EQ(child->windowTitle(), " renamed ");
}

TEST_F(MainForm, AChildThatCannotBeMadeIsReportedWithTheSupportHint)
{
    Form->show();
    // A making function that throws: AddChild returns nullptr, shows one System Error message and
    // adds no tab.
    EXPECT_EQ(Form->Pager().AddChild([]() -> QWidget* { throw std::runtime_error("no memory"); }, "x"), nullptr);
    ASSERT_EQ(Dialogs.Messages.size(), 1u);
    EXPECT_EQ(Dialogs.Messages[0].Caption, "System Error");
    // rfind with position 0 returns 0 only when the text starts with the prefix.
    EXPECT_EQ(Dialogs.Messages[0].Text.rfind("Form create error, please send mail to ", 0), 0u);
    EXPECT_EQ(Tabs()->count(), 0);
}

// Both sides logged on to the test servers, the way the logon dialog leaves them.
class MainFormLoggedOn : public MainForm {
protected:
    void SetUp() override
    {
        TABRELAY_REQUIRE_ORA_STANDIN(ora);
        TABRELAY_REQUIRE_PG(pg);
        // ConnectTo connects each factory's connection without the logon dialog, leaving them as a
        // finished logon would.
        ConnectTo(Source.GetConnection(), ora);
        ConnectTo(Target.GetConnection(), pg);
    }
};

// Answers the logon dialog the window shows next, as soon as it is up: OK
// when both sides are connected, Cancel otherwise.
void AnswerLogonDialog()
{
    // A heap timer without a parent polls every 10 ms until a TDBToDBLogonForm is the active modal
    // widget. Only then does it schedule its own deletion and answer. AcceptWhenConnected accepts
    // when both sides are connected; a dialog still visible after that is rejected.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer] {
        auto* dialog = qobject_cast<TDBToDBLogonForm*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        timer->deleteLater();
        dialog->AcceptWhenConnected();
        if (dialog->isVisible())
            dialog->reject();
    });
    timer->start(10);
}

TEST_F(MainForm, CancellingTheLogonAtStartOffersNoStartTaskDialog)
{
    int offered = 0;
    // Counts offers of the start-task dialog. The hook is reset to nullptr before the test ends,
    // so no later test calls a lambda that refers to this test's local.
    TDialogFactory::SetStartTaskDialog([&] { ++offered; });
    AnswerLogonDialog();
    // Showing the window opens the logon dialog. AnswerLogonDialog cancels it because nothing is
    // connected.
    Form->show();
    // Gives the dialog time to open and be answered before the state is checked.
    QTest::qWait(200);
    TDialogFactory::SetStartTaskDialog(nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(offered, 0);
    EXPECT_FALSE(Form->IsLoggedOn());
    EXPECT_EQ(Form->windowTitle(), "Tabrelay");
    EXPECT_TRUE(Action("actLogon")->isEnabled());
}

TEST_F(MainFormLoggedOn, ShownConnectedTheWindowOffersTheStartTaskOnce)
{
    int offered = 0;
    TDialogFactory::SetStartTaskDialog([&] { ++offered; });
    Form->show();
    // Shown with both sides connected, the window offers the start task once. Hiding and showing
    // it again must not offer it a second time.
    EXPECT_TRUE(WaitFor([&] { return offered == 1; }));
    Form->hide();
    Form->show();
    QTest::qWait(50);
    TDialogFactory::SetStartTaskDialog(nullptr);
    EXPECT_EQ(offered, 1);
}

TEST_F(MainFormLoggedOn, LogonEnablesEveryActionAndTitlesTheWindow)
{
    AnswerLogonDialog();
    // Both sides are already connected, so AnswerLogonDialog's reply is OK and the logon
    // completes.
    Form->actLogonExecute();
    const std::string title = Form->windowTitle().toStdString();
    // The title starts with the source part, and the target part follows after two spaces.
    EXPECT_EQ(title.rfind("Tabrelay -- Source Oracle: ", 0), 0u) << title;
    EXPECT_NE(title.find("  Target PostgreSQL: "), std::string::npos) << title;
    EXPECT_FALSE(Action("actLogon")->isEnabled());
    for (const char* name : LoggedOnActions)
        EXPECT_TRUE(Action(name)->isEnabled()) << name;
    for (const char* name : {"btnExport", "btnSession", "btnTaskList", "btnQuery"})
        EXPECT_TRUE(Form->findChild<QToolButton*>(name)->isEnabled()) << name;
    EXPECT_EQ(Form->findChild<QTabWidget*>("pgDBs")->tabText(0), "Oracle (Source)");
}

TEST_F(MainFormLoggedOn, ViewTableDataOpensTheRowsOfTheSelectedTableInASqlWindow)
{
    AnswerLogonDialog();
    Form->actLogonExecute();
    ASSERT_TRUE(Action("actLogoff")->isEnabled());

    Action("actSourceViewTableData")->trigger();
    // With no table selected, the action only asks for one and opens nothing.
    EXPECT_EQ(Dialogs.Texts(), std::vector<std::string>{"Please select a Oracle table or view."});

    auto* schemaBox = Form->findChild<QComboBox*>("cbbSourceSchema");
    // Choosing the schema fills the source tree, where EVENTS is then searched for at any depth.
    schemaBox->setCurrentText("TR_SAMPLE");
    auto* tree = Form->findChild<QTreeWidget*>("tvSourceDB");
    const auto found = tree->findItems("EVENTS", Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1);
    tree->setCurrentItem(found[0]);
    Action("actSourceViewTableData")->trigger();
    ASSERT_EQ(Form->Pager().ChildCount(), 1);
    // 21 is the length of "Source Oracle: select", so this checks the caption begins with the
    // generated statement.
    EXPECT_EQ(Tabs()->tabText(0).left(21), "Source Oracle: select");
    auto* grid = Form->Pager().Child(0)->findChild<QTableView*>("SqlGrid");
    ASSERT_NE(grid, nullptr);
    // The statement runs on a thread of its own.
    EXPECT_TRUE(WaitFor([&] { return grid->model()->columnCount() > 0; }));
    // Streamed: the first block, not the 5 000 rows.
    EXPECT_EQ(grid->model()->rowCount(), 50);
}

TEST_F(MainFormLoggedOn, ARecentSqlFileOpensOnTheSideItWasSavedFrom)
{
    // Created after the window, so the recent SQL list starts empty and holds only the file added
    // here.
    TIsolatedHome home;
    AnswerLogonDialog();
    Form->actLogonExecute();
    const std::string file = home.Dir().File("counts.sql");
    WriteWholeFile(file, "select 1");
    // Recorded as saved from the target side, so the menu entry must reopen it on the target, as
    // the tab caption shows.
    TSqlMruList().AddFile(QString::fromStdString(file), TSqlSide::Target);
    auto* menu = Form->findChild<QMenu*>("mniSqlFileList");
    ASSERT_TRUE(menu->isEnabled());
    // The menu is never popped up, so aboutToShow is emitted by hand to make it build its entries
    // from the list.
    emit menu->aboutToShow();
    ASSERT_EQ(menu->actions().size(), 1);
    menu->actions()[0]->trigger();
    EXPECT_EQ(TabTexts(), std::vector<QString>{"Target PostgreSQL: counts.sql"});
    auto* sql = qobject_cast<TSqlForm*>(Form->Pager().Child(0));
    ASSERT_NE(sql, nullptr);
    EXPECT_EQ(sql->SqlText(), "select 1");
}

TEST_F(MainFormLoggedOn, LogoffClosesEveryChildButUnsavedWorkMayKeepItOpen)
{
    Form->show();
    // A query window on the source side, which gets the caption "Source Oracle: Query".
    TSqlForm* sql = Form->FormManager().OpenQueryWindow(TDBFacade(Source, TSqlSide::Source));
    ASSERT_NE(sql, nullptr);
    AddChild("plain");
    EXPECT_EQ(TabTexts(), (std::vector<QString>{"Source Oracle: Query", "plain"}));
    // Typed text, and the user cancels: nothing closes past it, still logged on.
    QTest::keyClicks(sql->findChild<QWidget*>("edtSql"), "select 1");
    ASSERT_TRUE(sql->IsModified());
    Dialogs.Answers = {TMessageAnswer::Cancel};
    // Cancelling "Save changes?" makes logoff return false and leaves the session logged on. The
    // plain child has already closed, while the modified query stays.
    EXPECT_FALSE(Form->actLogoffExecute());
    EXPECT_TRUE(Form->IsLoggedOn());
    EXPECT_EQ(TabTexts(), std::vector<QString>{"Source Oracle: Query"});
    EXPECT_EQ(Dialogs.Texts(), std::vector<std::string>{"Save changes?"});

    Dialogs.Answers = {TMessageAnswer::No};
    // No discards the typed text and lets logoff finish, closing every child.
    EXPECT_TRUE(Form->actLogoffExecute());
    EXPECT_FALSE(Form->IsLoggedOn());
    EXPECT_EQ(Tabs()->count(), 0);
    EXPECT_FALSE(Tabs()->isVisible());
    // After a logoff, the title says "Not Logged On" rather than the plain "Tabrelay" shown before
    // any logon.
    EXPECT_EQ(Form->windowTitle(), "Tabrelay -- Not Logged On");
    EXPECT_TRUE(Action("actLogon")->isEnabled());
    EXPECT_FALSE(Action("actLogoff")->isEnabled());
}

} // namespace
