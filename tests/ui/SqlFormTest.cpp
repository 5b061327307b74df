// The SQL window against the real servers: substitution, scripts with their
// progress and errors, the streaming grid, Stop, and unsaved text.
#include "db/UDBObjectFactory.h"
#include "settings/URegistry.h"
#include "support/DbConnect.h"
#include "support/ScratchSchema.h"
#include "support/TempDir.h"
#include "support/UiTestApp.h"
#include "support/WaitFor.h"
#include "ui/common/UQueryTableModel.h"
#include "ui/common/UTextViewDlg.h"
#include "ui/sql/UPanDBGrid.h"
#include "ui/sql/USqlForm.h"
#include "ui/sql/USqlMruList.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <Qsci/qsciscintilla.h>

#include <gtest/gtest.h>

#include <chrono>

namespace {

// Each test gets its own scratch schema on the PostgreSQL server and a factory whose connection
// works inside it. Each test also gets a Target-side form that is shown at a fixed size, so clicks
// on cells and headers land on real geometry and visibility checks mean something.
class SqlFormPg : public ::testing::Test {
protected:
    void SetUp() override
    {
        UiTestApp();
        TABRELAY_REQUIRE_PG(pg);
        Scratch.Create(pg);
        Factory = ConnectPostgresFactory(pg);
        // Unqualified names such as counted, steps or stopped are then created in, and read from,
        // the scratch schema. The form runs on this same connection, so it sees that search path
        // as well.
        Factory->GetConnection().ExecSQL("set search_path to " + Scratch.Quoted());
        // The form keeps a reference to the factory, so Factory must outlive Form. The member
        // order below makes sure of that.
        Form = std::make_unique<TSqlForm>(*Factory, TSqlSide::Target);
        // Without a shown, sized window, visualRect and sectionViewportPosition would give no
        // usable points, and isVisible would be false for every grid.
        Form->resize(800, 600);
        Form->show();
    }
    void TearDown() override
    {
        // No question about the test's text when the window goes.
        if (Form)
            Form->SetSqlText("");
    }

    // Runs the text (or its selection) and waits for the end of the run.
    bool RunText(const QString& text)
    {
        Form->SetSqlText(text);
        return RunAgain();
    }
    // The spy must exist before Run, because it records only the signals emitted after it was
    // created. wait returns false if no RunFinished arrives within 30 seconds, and callers assert
    // on that result.
    bool RunAgain()
    {
        QSignalSpy finished(Form.get(), &TSqlForm::RunFinished);
        Form->Run();
        return finished.wait(30000);
    }
    // These helpers find the form's widgets by object name. The grid is the one that shows the
    // last result, and the pane is the text area that holds messages and totals.
    TPanDBGrid& Grid() const { return *Form->findChild<TPanDBGrid*>("SqlGrid"); }
    QString Pane() const { return Form->findChild<QPlainTextEdit*>("memInfo")->toPlainText(); }
    bool GridShown() const { return Grid().isVisible(); }
    QString Status() const { return Form->findChild<QLabel*>("stbStatus")->text(); }
    QString Cell(int row, int column) const { return Grid().model()->index(row, column).data().toString(); }
    // Reads the server directly through the factory's connection, bypassing the form, to check
    // what a script left in its tables.
    std::vector<std::string> Rows(const std::string& sql) { return QueryRows(Factory->GetConnection(), sql, "null"); }
    // The pane's lines shown in red.
    QStringList RedLines() const
    {
        // A line is added once for each red fragment it holds. A line with two red fragments
        // therefore appears twice, and only the exact colour (0xc0, 0, 0) counts as red.
        QStringList red;
        const QTextDocument* document = Form->findChild<QPlainTextEdit*>("memInfo")->document();
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().foreground().color() == QColor(0xc0, 0, 0))
                    red << block.text();
        return red;
    }

    // Members are destroyed in reverse order. Form goes first, so the factory it refers to and the
    // scripted dialogs it may use during close are still alive when it is destroyed.
    TScratchSchema Scratch;
    TIsolatedHome Home;
    TScriptedDialogs Dialogs;
    std::unique_ptr<TDBObjectFactory> Factory;
    std::unique_ptr<TSqlForm> Form;
};

} // namespace

TEST(SqlFormStandin, DefinedValueNamesTheTable)
{
    UiTestApp();
    TABRELAY_REQUIRE_ORA_STANDIN(ora);
    TScriptedDialogs dialogs;
    auto factory = ConnectOracleStandinFactory(ora);
    TSqlForm form(*factory, TSqlSide::Source);
    // Double quotes group a value, and a doubled one inside stands for one.
    form.SetSqlText("define other=x TAB = \"\"\"TR_SAMPLE\"\".\"\"EVENTS\"\"\"\nselect count(*) as n from &&tab");
    QSignalSpy finished(&form, &TSqlForm::RunFinished);
    form.Run();
    ASSERT_TRUE(finished.wait(30000));
    auto* grid = form.findChild<TPanDBGrid*>("SqlGrid");
    ASSERT_EQ(grid->model()->rowCount(), 1) << form.findChild<QPlainTextEdit*>("memInfo")->toPlainText().toStdString();
    EXPECT_EQ(grid->model()->index(0, 0).data().toString(), "5000");
    EXPECT_TRUE(dialogs.InputRequests.empty());
}

TEST_F(SqlFormPg, AMacroWithoutADefinitionIsAskedFor)
{
    // Answer is what the input box returns, with nullopt meaning it was cancelled. Rows says
    // whether a grid should appear.
    struct TCase {
        std::optional<std::string> Answer;
        bool Rows;
    };
    // A cancelled box gives an empty value: the statement is then incomplete.
    for (const TCase& c : {TCase{"42", true}, TCase{std::nullopt, false}}) {
        Dialogs.InputRequests.clear();
        Dialogs.Inputs = {c.Answer};
        // Only &&what is asked for. The same marker inside a string literal stays as it is, which
        // the second cell checks.
        ASSERT_TRUE(RunText("select &&what as w, '&&literal' as l"));
        ASSERT_EQ(Dialogs.InputRequests.size(), 1u);
        EXPECT_EQ(Dialogs.InputRequests[0].Caption, "Set Value");
        EXPECT_EQ(Dialogs.InputRequests[0].Prompt, "Enter value for \"what\"");
        // With "42" the statement becomes select 42 as w, .... When the box is cancelled it
        // becomes select  as w, ..., and the server rejects that.
        EXPECT_EQ(GridShown(), c.Rows);
        if (c.Rows) {
            EXPECT_EQ(Cell(0, 0), "42");
            EXPECT_EQ(Cell(0, 1), "&&literal");
        } else {
            ASSERT_FALSE(RedLines().isEmpty());
            EXPECT_TRUE(RedLines()[0].contains("syntax error")) << Pane().toStdString();
        }
    }
}

TEST_F(SqlFormPg, ASelectionRunsAlone)
{
    Form->SetSqlText("select 1 as first_one;\nselect 2 as second_one;");
    // The selection lies on the second line, the one holding the second statement. Only that
    // statement must run, so the grid shows the second_one column.
    Form->findChild<QsciScintilla*>("edtSql")->setSelection(1, 0, 1, 24);
    ASSERT_TRUE(RunAgain());
    EXPECT_EQ(Grid().model()->headerData(0, Qt::Horizontal).toString(), "second_one");
    EXPECT_EQ(Grid().model()->rowCount(), 1);
}

TEST_F(SqlFormPg, TypingOverTheWholeTextRunsWhatWasTyped)
{
    Form->SetSqlText("select 1 as old_one;");
    auto* editor = Form->findChild<QsciScintilla*>("edtSql");
    editor->setFocus();
    // Ctrl+A selects everything, and the typed keys replace it. The run must take the editor's
    // current text, not the text given to SetSqlText.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, "select 2 as new_one");
    ASSERT_EQ(editor->text(), "select 2 as new_one");
    ASSERT_TRUE(RunAgain());
    EXPECT_EQ(Grid().model()->headerData(0, Qt::Horizontal).toString(), "new_one");
    EXPECT_EQ(Grid().model()->rowCount(), 1);
}

TEST_F(SqlFormPg, ScriptShowsItsRunningTotalEachThousand)
{
    // Progress lists the texts the Progress signal should carry during the run, and End is the
    // pane's final text.
    struct TCase {
        int RowsPerStatement;
        int Statements;
        QStringList Progress;
        QString End;
    };
    // Three-row steps never land on a multiple of 1000: passing one counts.
    const TCase cases[] = {
        {1, 2500, {"Executing... 1000 Affected", "Executing... 2000 Affected"}, "2500 Affected"},
        {3, 700, {"Executing... 1002 Affected", "Executing... 2001 Affected"}, "2100 Affected"},
    };
    // A single table of 2100 rows serves both cases. set n = n changes no value, but each
    // statement still counts its 1 or 3 rows as affected.
    Factory->GetConnection().ExecSQL("create table counted (n int)");
    Factory->GetConnection().ExecSQL("insert into counted select g % 3 from generate_series(1, 2100) g");
    // Three rows per statement: after 333 statements the total is 999, and the 334th brings it to
    // 1002, which is past 1000. It passes 2000 at 2001, after 667 statements. The final total of
    // 2100 is shown only as the end text, not as progress.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.RowsPerStatement);
        QString script;
        for (int i = 0; i < c.Statements; ++i)
            script += c.RowsPerStatement == 1
                          ? QString("update counted set n = n where ctid = (select ctid from counted limit 1);\n")
                          : QString("update counted set n = n where ctid in (select ctid from counted limit 3);\n");
        // A new spy for each case, so signals from the first script are not counted again.
        QSignalSpy progress(Form.get(), &TSqlForm::Progress);
        ASSERT_TRUE(RunText(script));
        QStringList shown;
        for (const QList<QVariant>& signal : progress)
            shown << signal[0].toString();
        EXPECT_EQ(shown, c.Progress);
        EXPECT_EQ(Pane(), c.End);
        EXPECT_TRUE(Status().endsWith(" seconds. ")) << Status().toStdString();
    }
}

TEST_F(SqlFormPg, AFailingStatementKeepsWhatRanBeforeAndShowsItsErrorInRed)
{
    Factory->GetConnection().ExecSQL("create table steps (n int)");
    // The third insert fails on its value. The first two must stay, and the fourth must never run,
    // so the table ends with 1 and 2.
    ASSERT_TRUE(RunText("insert into steps values (1);\ninsert into steps values (2);\n"
                        "insert into steps values ('three');\ninsert into steps values (4);"));
    EXPECT_EQ(Rows("select n from steps order by n"), (std::vector<std::string>{"1", "2"}));
    // The message and an empty line in red, the total in black.
    const QStringList red = RedLines();
    ASSERT_FALSE(red.isEmpty());
    EXPECT_TRUE(red[0].contains("invalid input syntax for type integer")) << red[0].toStdString();
    // The total comes after the red message and an empty line.
    EXPECT_TRUE(Pane().endsWith("\n\n2 Affected")) << Pane().toStdString();
    EXPECT_FALSE(red.contains("2 Affected"));
    EXPECT_FALSE(GridShown());
}

TEST_F(SqlFormPg, EveryStatementThatReturnsRowsShowsThem)
{
    Factory->GetConnection().ExecSQL("create table returned (n int)");
    // Each case gives the statement, the expected first column header, and the first cell. First
    // is null where the value depends on the server, as with show and explain output.
    const struct {
        const char* Sql;
        const char* Header;
        const char* First;
    } cases[] = {
        {"with x as (select 1 as one) select * from x", "one", "1"},
        {"insert into returned values (7), (8) returning n * 2 as twice", "twice", "14"},
        {"  VALUES (3, 4)", "column1", "3"},
        {"show search_path", "search_path", nullptr},
        {"explain select 1", "QUERY PLAN", nullptr},
        {"delete from returned; select count(*) as left_over from returned", "left_over", "0"},
    };
    // Every kind of row-returning statement should open the grid. The cases cover a WITH query,
    // INSERT ... RETURNING, uppercase VALUES after spaces, SHOW, EXPLAIN, and a script whose last
    // statement is the one that returns rows.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Sql);
        ASSERT_TRUE(RunText(c.Sql));
        ASSERT_TRUE(GridShown()) << Pane().toStdString();
        EXPECT_EQ(Grid().model()->headerData(0, Qt::Horizontal).toString(), c.Header);
        if (c.First) {
            EXPECT_EQ(Cell(0, 0), c.First);
        }
        // A result as small as these is read to its end at once: its size is known.
        EXPECT_TRUE(Status().contains(" record(s)  ")) << Status().toStdString();
    }
}

TEST_F(SqlFormPg, AMillionRowsOpenAtOnceAndScrollInBlocks)
{
    // Only a few blocks are read at first, so the grid opens without reading all one million rows.
    ASSERT_TRUE(RunText("select g as n, md5(g::text) as h from generate_series(1, 1000000) g"));
    QAbstractItemModel* model = Grid().model();
    EXPECT_GE(model->rowCount(), TQueryTableModel::BlockRows);
    EXPECT_LE(model->rowCount(), 3 * TQueryTableModel::BlockRows);
    EXPECT_EQ(Cell(0, 0), "1");
    // Counted: the size shows before the grid has read it.
    EXPECT_TRUE(Status().startsWith("1000000 record(s)  ")) << Status().toStdString();
    // Each scroll to the bottom must read exactly one more block. processEvents lets the model
    // respond to the scroll before rowCount is checked.
    for (int block = 0; block < 3; ++block) {
        const int before = model->rowCount();
        Grid().scrollToBottom();
        QApplication::processEvents();
        EXPECT_EQ(model->rowCount(), before + TQueryTableModel::BlockRows);
    }
    // Reading to the end gives the full count and the last row. The status still shows the same
    // count as before.
    Grid().Model().FetchAll();
    EXPECT_EQ(model->rowCount(), 1000000);
    EXPECT_EQ(Cell(999999, 0), "1000000");
    EXPECT_TRUE(Status().startsWith("1000000 record(s)  ")) << Status().toStdString();
    // The record numbers fit in their column.
    EXPECT_GE(Grid().verticalHeader()->width(), 7 * Grid().font().pointSize() + 11);
}

// The copy action follows the last kind of click. A cell click copies its value, a column header
// copies the header and the column's values, a row header copies the row tab-separated, and the
// button child copies the header row and every row.
TEST_F(SqlFormPg, CopyTakesWhatWasClickedLast)
{
    ASSERT_TRUE(RunText("select 1 as a, 'x' as b union all select 2, 'y' order by 1"));
    TPanDBGrid& grid = Grid();
    QHeaderView* columns = grid.horizontalHeader();
    QHeaderView* rows = grid.verticalHeader();
    const struct {
        const char* What;
        // Click performs the user's action. Mode is the selection mode it should leave, and Text
        // is what copying should put on the clipboard.
        std::function<void()> Click;
        TPanDBGrid::TSelectionMode Mode;
        QString Text;
    } cases[] = {
        {"cell",
         [&] {
             const QRect cell = grid.visualRect(grid.model()->index(1, 1));
             QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
         },
         TPanDBGrid::TSelectionMode::Cell, "y"},
        {"column",
         [&] {
             QTest::mouseClick(columns->viewport(), Qt::LeftButton, {},
                               QPoint(columns->sectionViewportPosition(0) + 5, columns->height() / 2));
         },
         TPanDBGrid::TSelectionMode::Column, "a\n1\n2"},
        {"row",
         [&] {
             QTest::mouseClick(rows->viewport(), Qt::LeftButton, {},
                               QPoint(rows->width() / 2, rows->sectionViewportPosition(1) + 5));
         },
         TPanDBGrid::TSelectionMode::Row, "2\ty"},
        {"grid", [&] { grid.findChild<QAbstractButton*>()->click(); }, TPanDBGrid::TSelectionMode::Grid,
         "a\tb\n1\tx\n2\ty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        c.Click();
        EXPECT_EQ(grid.SelectionMode(), c.Mode);
        grid.findChild<QAction*>("actCopyFromGrid")->trigger();
        EXPECT_EQ(QApplication::clipboard()->text(), c.Text);
    }
}

TEST_F(SqlFormPg, LargeTextAndBytesOpenWholeInTheViewer)
{
    // The 6000-character text goes beyond MaxCellChars, so the cell shows a shortened form three
    // characters longer than the limit. The bytea cell shows its bytes as uppercase hex.
    ASSERT_TRUE(RunText("select repeat('ab', 3000) as body, '\\x00ff1a'::bytea as data, 5 as n"));
    TPanDBGrid& grid = Grid();
    EXPECT_EQ(Cell(0, 0).size(), TQueryTableModel::MaxCellChars + 3);
    EXPECT_EQ(Cell(0, 1), "00FF1A");
    // Clicking a long-text or bytes cell opens a viewer with the whole value. Clicking the int
    // column opens none.
    const struct {
        int Column;
        QString Viewed; // empty: no viewer
    } cases[] = {{0, QString("ab").repeated(3000)}, {1, "00FF1A"}, {2, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Column);
        const QRect cell = grid.visualRect(grid.model()->index(0, c.Column));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
        auto* viewer = grid.findChild<TTextViewDlg*>("TTextViewerForm");
        ASSERT_EQ(viewer != nullptr, !c.Viewed.isEmpty());
        if (!viewer)
            continue;
        EXPECT_EQ(viewer->windowTitle(), "Text");
        EXPECT_EQ(viewer->findChild<QPlainTextEdit*>()->toPlainText(), c.Viewed);
        viewer->close();
        QApplication::processEvents();
        // The viewer is deleted after closing it. Otherwise the next case's findChild could find
        // this old viewer instead of a new one.
        delete grid.findChild<TTextViewDlg*>("TTextViewerForm");
    }
}

TEST_F(SqlFormPg, StopEndsALongStatementAndTheWindowStaysOpenMeanwhile)
{
    Factory->GetConnection().ExecSQL("create table stopped (n int)");
    Form->SetSqlText("insert into stopped values (1);\nselect pg_sleep(30);\ninsert into stopped values (2);");
    QSignalSpy finished(Form.get(), &TSqlForm::RunFinished);
    Form->Run();
    // The half second lets the first insert finish and pg_sleep start, so a statement is running
    // when closing and stopping are tried.
    QTest::qWait(500);
    ASSERT_TRUE(Form->IsRunning());
    EXPECT_FALSE(Form->findChild<QAction*>("actRunSql")->isEnabled());
    // Closing, and so logging off, waits for the run.
    EXPECT_FALSE(Form->close());
    ASSERT_EQ(Dialogs.Messages.size(), 1u);
    EXPECT_NE(Dialogs.Messages[0].Text.find("press Stop"), std::string::npos);

    const auto stopped = std::chrono::steady_clock::now();
    // Stop must end the run well within the 30-second sleep, in under a second. After that the
    // pane ends with Stopped and Stop is disabled.
    Form->findChild<QAction*>("actPause")->trigger();
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_LT(std::chrono::steady_clock::now() - stopped, std::chrono::seconds(1));
    EXPECT_TRUE(Pane().endsWith("Stopped")) << Pane().toStdString();
    EXPECT_FALSE(Form->findChild<QAction*>("actPause")->isEnabled());
    // The connection serves the next run; the third statement never ran.
    ASSERT_TRUE(RunText("select count(*) as n, max(n) as m from stopped"));
    EXPECT_EQ(Cell(0, 0), "1");
    EXPECT_EQ(Cell(0, 1), "1");
}

TEST_F(SqlFormPg, UnsavedTextIsSavedDroppedOrKeptAsTheUserAnswers)
{
    const std::string file = Home.Dir().File("kept.sql");
    // Answer is the reply to "Save changes?", Closed is the expected result of close(), and Saved
    // is the file's text afterwards.
    struct TCase {
        TMessageAnswer Answer;
        bool Closed;
        const char* Saved; // the file's text afterwards
    };
    const TCase cases[] = {
        {TMessageAnswer::Cancel, false, "select 1"},
        {TMessageAnswer::No, true, "select 1"},
        {TMessageAnswer::Yes, true, "select 2"},
    };
    // Each case rewrites the file, loads it in a new form and then edits it. Cancel keeps the form
    // open, No closes it without saving, and Yes writes the new text.
    for (const TCase& c : cases) {
        WriteWholeFile(file, "select 1");
        TSqlForm form(*Factory, TSqlSide::Target);
        form.LoadSqlFile(QString::fromStdString(file));
        form.show();
        // Untouched text closes without a question.
        Dialogs.Messages.clear();
        form.findChild<QsciScintilla*>("edtSql")->setText("select 2");
        Dialogs.Answers = {c.Answer};
        EXPECT_EQ(form.close(), c.Closed);
        EXPECT_EQ(Dialogs.Texts().front(), "Save changes?");
        EXPECT_EQ(ReadWholeFile(file), c.Saved);
        // Clearing the text stops the form from asking again when it is destroyed at the end of
        // the iteration.
        form.SetSqlText("");
    }
    // A file goes on top of the recent list with its side.
    WriteWholeFile(Home.Dir().File("other.sql"), "select 3");
    TSqlForm source(*Factory, TSqlSide::Source);
    source.LoadSqlFile(QString::fromStdString(Home.Dir().File("other.sql")));
    const std::vector<TSqlMruList::TFile> files = TSqlMruList().Files();
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].FileName.toStdString(), Home.Dir().File("other.sql"));
    EXPECT_EQ(files[0].Side, TSqlSide::Source);
    EXPECT_EQ(files[1].FileName.toStdString(), file);
    EXPECT_EQ(files[1].Side, TSqlSide::Target);
}

// Old registry entries with no side must load as Source entries, next to a new Target entry added
// on top.
TEST(SqlMruList, EntriesWithoutASideOpenOnTheSourceAndChoosingOnePutsItOnTop)
{
    UiTestApp();
    TIsolatedHome home;
    // As lists were written before sides were kept.
    WriteRegString(TSqlMruList::RegistryKey, "0", "/old/first.sql");
    WriteRegString(TSqlMruList::RegistryKey, "1", "/old/second.sql");
    TSqlMruList list;
    list.AddFile("/new/target.sql", TSqlSide::Target);
    QMenu menu;
    // The menu entries are numbered from 1 with an accelerator, and the list order is kept, so the
    // oldest entry comes third.
    list.AttachMenu(menu);
    const QList<QAction*> entries = menu.actions();
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[2]->text(), "&3 /old/second.sql");

    std::vector<TSqlMruList::TFile> chosen;
    QObject::connect(&list, &TSqlMruList::FileChosen, [&](const QString& fileName, TSqlSide side) {
        chosen.push_back({fileName, side});
    });
    // Choosing an entry reports its file and side, then moves it to the top. The other entries
    // move down one place and keep their sides.
    entries[2]->trigger();
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].FileName, "/old/second.sql");
    EXPECT_EQ(chosen[0].Side, TSqlSide::Source);
    const auto files = list.Files();
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0].FileName, "/old/second.sql");
    EXPECT_EQ(files[1].FileName, "/new/target.sql");
    EXPECT_EQ(files[1].Side, TSqlSide::Target);
    EXPECT_EQ(files[2].Side, TSqlSide::Source);
}
