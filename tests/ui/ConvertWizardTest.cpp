// The one-to-one transfer wizard driven through its real pages: from the
// sample schema on the Oracle stand-in into PostgreSQL, with the pages'
// checks, the automatic column map, runs, stops, and sessions saved and
// opened again.
#include "app/UConvertSessionCmdHandler.h"
#include "dac/UConnection.h"
#include "log/UExceptionStat.h"
#include "model/UConvertRowsSelectOptions.h"
#include "model/UConvertSession.h"
#include "model/USessionFileReader.h"
#include "model/USessionManager.h"
#include "settings/URunSettings.h"
#include "support/ComboBoxes.h"
#include "support/DbConnect.h"
#include "support/ScratchSchema.h"
#include "support/TempDir.h"
#include "support/TransferSides.h"
#include "support/UiTestApp.h"
#include "ui/browser/UCreateTableDlg.h"
#include "ui/common/UEditGridModel.h"
#include "ui/wizard/U1To1Wizard.h"
#include "ui/wizard/UConvertSessionViewConfiguration.h"
#include "ui/wizard/UFieldMapGrid.h"
#include "ui/wizard/UFieldMapUIPackage.h"
#include "ui/wizard/UOpenQueryDlg.h"
#include "ui/wizard/UOpenTableDlg.h"
#include "ui/wizard/UOutputDlg.h"
#include "ui/wizard/UPreviewSummaryDlg.h"
#include "ui/wizard/USampleGrid.h"
#include "ui/wizard/USessionSaveDlg.h"
#include "ui/wizard/USetTableDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <Qsci/qsciscintilla.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using TGrid = TFieldMapUIPackage;

// Plain text of a memo as a std::string, for find and equality checks.
std::string Text(const QPlainTextEdit* memo)
{
    return memo->toPlainText().toStdString();
}

// The search resumes one character past each match, so overlapping matches count: "aa" occurs
// twice in "aaa".
int Occurrences(const std::string& text, const std::string& part)
{
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// Runs `answer` on the modal dialog of class T once it is open.
template <class T> void WhenModal(std::function<void(T&)> answer)
{
    // A zero-delay timer runs on the next pass of the event loop, which is inside the modal
    // dialog's own exec loop once it opens. It must therefore be queued before the action that
    // opens the dialog. If the active modal widget is not a T, `answer` is not called.
    QTimer::singleShot(0, [answer = std::move(answer)] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget()))
            answer(*dialog);
    });
}

class ConvertWizard : public ::testing::Test {
protected:
    // Both servers are required before anything is built. Ora is kept so tests can create further
    // schemas on it. Target is a fresh schema on PostgreSQL, and Check is a separate connection
    // used only to inspect that schema.
    void SetUp() override
    {
        UiTestApp();
        TABRELAY_REQUIRE_ORA_STANDIN(ora);
        TABRELAY_REQUIRE_PG(pg);
        Ora = ora;
        Target.emplace();
        Target->Create(pg);
        Sides.ConnectSides(ora, pg);
        Check = ConnectPostgres(pg);
        // Gives the session-save dialog the manager, so sessions saved from the wizard go through
        // it.
        TSessionSaveDlg::InstallHooks(Manager);
    }

    std::unique_ptr<T1To1Wizard> NewWizard(const std::string& convertType)
    {
        // Every wizard shares the fixture's sessions and manager. It is shown so visibility checks
        // and modal dialogs behave as they do for the user.
        auto wizard = std::make_unique<T1To1Wizard>(*Sides.Sessions, Manager, convertType);
        wizard->show();
        return wizard;
    }

    // Empty when nothing was shown; used to explain a failed page check.
    std::string LastMessage() const { return Dialogs.Messages.empty() ? "" : Dialogs.Messages.back().Text; }
    void Sql(const std::string& statement) { QueryRows(*Check, statement, ""); }
    // The schema name is quoted and the table name is passed as given, so callers quote a table
    // whose case must be kept.
    std::string TargetTable(const std::string& table) const { return Target->Quoted() + "." + table; }
    std::string Count(const std::string& table)
    {
        // The first cell of the first row, as text: "5" for the sample ORDERS.
        return QueryRows(*Check, "select count(*) from " + TargetTable(table), "").at(0);
    }

    // The target of ORDERS under its own names.
    void MakeOrdersTarget()
    {
        // Column names match the sample ORDERS, so the automatic map fills every row by name.
        Sql("create table " + TargetTable("orders") +
            " (order_id numeric(12) primary key, customer_id numeric(10), order_date timestamp,"
            " amount numeric(12,2), status varchar(10))");
    }

    // dynamic_cast on a reference throws if the source page is not a table page, as with
    // QueryToTable wizards, which use TOpenQueryDlg.
    static TOpenTableDlg& TablePage(T1To1Wizard& w) { return dynamic_cast<TOpenTableDlg&>(w.SourcePage()); }

    // Source page: the sample table; destination page: the target schema.
    void ChooseSource(T1To1Wizard& w, const std::string& table)
    {
        Choose(TablePage(w).cbbSourceSchema, "TR_SAMPLE");
        Choose(TablePage(w).cbbSourceTable, table);
        w.Next();
        // A failed ASSERT here leaves only this helper; the calling test goes on, with the message
        // shown as the reason.
        ASSERT_EQ(w.CurrentPage(), T1To1Wizard::pgDest) << LastMessage();
        // Choosing the schema lets the page propose a table of the same name, which is "orders"
        // once MakeOrdersTarget has run.
        Choose(w.DestPage().cbbDestSchema, Target->Name());
    }

    // The ORDERS into the prepared target, to the summary page.
    void SetUpOrders(T1To1Wizard& w)
    {
        MakeOrdersTarget();
        ChooseSource(w, "ORDERS");
        w.Next();
        ASSERT_EQ(w.CurrentPage(), T1To1Wizard::pgSummary) << LastMessage();
        // Every run writes to a known log in the isolated home, so tests can read it afterwards.
        w.SummaryPage().edtLogFile->setText(QString::fromStdString(LogFile()));
    }

    void Run(T1To1Wizard& w)
    {
        ASSERT_EQ(w.CurrentPage(), T1To1Wizard::pgSummary);
        // Next on the summary page starts the run. Tests read the results as soon as it returns,
        // so the run has ended by then, and events are processed during it; the stop test relies
        // on its timer firing inside.
        w.Next();
        ASSERT_EQ(w.CurrentPage(), T1To1Wizard::pgConvert);
    }

    std::string LogFile() const { return Home.Dir().File("run.log"); }

    // Next on the destination page is refused with `message`.
    void ExpectRefused(T1To1Wizard& w, const std::string& message)
    {
        // Counting messages first makes sure the one compared was shown by this Next, not an
        // earlier step.
        const std::size_t before = Dialogs.Messages.size();
        w.Next();
        EXPECT_EQ(w.CurrentPage(), T1To1Wizard::pgDest);
        ASSERT_GT(Dialogs.Messages.size(), before) << "no message for " << message;
        EXPECT_EQ(Dialogs.Messages.back().Text, message);
    }

    TIsolatedHome Home;
    std::optional<testenv::PgServer> Ora;
    // Before the connections, so that they close before it is dropped.
    std::optional<TScratchSchema> Target;
    TPublicTransferSides Sides;
    // Declared after Target, so it is destroyed before the schema is dropped.
    std::unique_ptr<TConnection> Check;
    TSessionManager Manager;
    TScriptedDialogs Dialogs;
};

TEST_F(ConvertWizard, TableToTableIntoANewTableCreatedFromTheSource)
{
    auto w = NewWizard("TableToTable");
    ChooseSource(*w, "ORDERS");
    // The sample ORDERS has five rows, all shown on the source page.
    EXPECT_EQ(TablePage(*w).grdData->Rows(), 5);

    // Queued before the click, so it answers the create-table dialog that the click opens.
    WhenModal<TCreateTableDlg>([](TCreateTableDlg& dialog) { dialog.Ok(); });
    w->DestPage().btnNewTable->click();
    const std::string created = w->DestPage().cbbDestTable->currentText().toStdString();
    ASSERT_FALSE(created.empty()) << "no table chosen after Create New Table";
    TEditGridModel& fields = *w->DestPage().FieldMap->Fields;
    // The new table takes one column per source column, and each row maps to a field.
    ASSERT_EQ(fields.rowCount(), 5);
    for (int row = 0; row < fields.rowCount(); ++row)
        EXPECT_TRUE(!fields.Text(row, TGrid::colTableField).empty()) << "row " << row << " not mapped";

    w->Next();
    ASSERT_EQ(w->CurrentPage(), T1To1Wizard::pgSummary);
    EXPECT_NE(Text(w->SummaryPage().memSummary).find("From : "), std::string::npos);
    w->SummaryPage().edtLogFile->setText(QString::fromStdString(LogFile()));
    Run(*w);

    TOutputDlg& out = w->OutputPage();
    EXPECT_EQ(out.pbConvert->value(), out.pbConvert->maximum());
    EXPECT_EQ(out.lblPercent->text().toStdString(), "100 %");
    EXPECT_NE(Text(out.memOutput).find("5 records"), std::string::npos) << Text(out.memOutput);
    EXPECT_NE(ReadWholeFile(LogFile()).find("5 records"), std::string::npos);
    // Quoted so PostgreSQL takes the created name as written instead of folding it to lower case.
    EXPECT_EQ(Count("\"" + created + "\""), "5");
    EXPECT_TRUE(out.btnClose->isEnabled());
    EXPECT_TRUE(out.btnView->isEnabled());
}

TEST_F(ConvertWizard, UpdateAndUpsertOnTheKeyRewriteTheSameRows)
{
    auto w = NewWizard("TableToTable");
    SetUpOrders(*w);
    Run(*w);
    ASSERT_EQ(Count("orders"), "5");
    for (const char* mode : {"Update", "Upsert"}) {
        // Two steps back from the output page reach the destination page, by way of the summary.
        w->Back();
        w->Back();
        ASSERT_EQ(w->CurrentPage(), T1To1Wizard::pgDest);
        Choose(w->DestPage().cbbLoadType, mode);
        // The key box appears only for the modes that need a key.
        EXPECT_TRUE(w->DestPage().cbbUpdateKey->isVisibleTo(&w->DestPage()));
        // Unique columns come first in the key list.
        EXPECT_EQ(w->DestPage().cbbUpdateKey->itemText(0).toStdString(), "order_id");
        Choose(w->DestPage().cbbUpdateKey, "order_id");
        w->Next();
        Run(*w);
        // Still five rows: Update and Upsert rewrite the rows already loaded instead of adding new
        // ones.
        EXPECT_EQ(Count("orders"), "5") << mode;
        EXPECT_EQ(Text(w->OutputPage().memOutput).find("can not convert"), std::string::npos)
            << mode << ": " << Text(w->OutputPage().memOutput);
    }
}

// Rows the target refuses are an outcome of the run, not a fault: the page
// tells how many and where they went, no error report opens, Close works.
TEST_F(ConvertWizard, RefusedRowsAreToldOnThePageWithoutAnErrorReport)
{
    // As the program does for a window's run: errors logged during it open a report.
    TExceptionStat::Start();
    struct TFinish {
        ~TFinish() { TExceptionStat::Finish(); }
    } finish;
    auto w = NewWizard("TableToTable");
    SetUpOrders(*w);
    Run(*w);
    ASSERT_EQ(Count("orders"), "5");
    // Cleared so that only reports from the second run count.
    Dialogs.Reports.clear();
    w->Back();
    // One step back reaches the summary. Run again appends the same five rows, which the primary
    // key refuses.
    Run(*w); // Append again: every key is there already.
    const std::string output = Text(w->OutputPage().memOutput);
    EXPECT_NE(output.find("5 rows can not convert."), std::string::npos) << output;
    EXPECT_NE(output.find("Please see the Bad File: "), std::string::npos) << output;
    // Reports[0] is evaluated only on failure, when the list is not empty.
    EXPECT_TRUE(Dialogs.Reports.empty()) << Dialogs.Reports[0];
    EXPECT_TRUE(w->OutputPage().btnClose->isEnabled());
    // Once the run is over, Stop is off and Close is on.
    EXPECT_FALSE(w->OutputPage().btnStop->isEnabled());
    EXPECT_EQ(Count("orders"), "5");
}

TEST_F(ConvertWizard, TheDestinationPageRefusesAnIncompleteMap)
{
    struct TCase {
        const char* Name;
        std::function<void(TSetTableDlg&)> Edit;
        std::string Message;
    };
    const std::vector<TCase> cases = {
        {"no key for Update", [](TSetTableDlg& p) { Choose(p.cbbLoadType, "Update"); }, "select update key"},
        {"a key no included row maps to",
         [](TSetTableDlg& p) {
             Choose(p.cbbLoadType, "Update");
             Choose(p.cbbUpdateKey, "status");
             // Row 4 carries status; leaving it out means no included row maps to the chosen key.
             p.FieldMap->Fields->SetChecked(4, TGrid::colInclude, false);
         },
         "Please check Update Key: status"},
        {"rows 1 and 2 on one field",
         [](TSetTableDlg& p) { p.FieldMap->Fields->SetText(1, TGrid::colTableField, "order_id"); },
         "field #2 should not same as field #1 please change it."},
        {"nothing included", [](TSetTableDlg& p) { p.FieldMap->btnSelectNone->click(); },
         "please select table fields."},
        {"an included row without a field",
         [](TSetTableDlg& p) { p.FieldMap->Fields->SetText(2, TGrid::colTableField, ""); }, "please config field #3"},
    };
    // The target is made once; each case edits a fresh wizard and never changes the table.
    MakeOrdersTarget();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto w = NewWizard("TableToTable");
        ChooseSource(*w, "ORDERS");
        // The destination table is proposed from the source's name, so each case starts from a
        // full map.
        ASSERT_EQ(w->DestPage().cbbDestTable->currentText().toStdString(), "orders");
        c.Edit(w->DestPage());
        ExpectRefused(*w, c.Message);
    }
}

TEST_F(ConvertWizard, TheSourcePageAsksForATable)
{
    auto w = NewWizard("TableToTable");
    Choose(TablePage(*w).cbbSourceSchema, "TR_SAMPLE");
    // Only a schema is chosen, so Next stays on the source page with its message.
    w->Next();
    EXPECT_EQ(w->CurrentPage(), T1To1Wizard::pgSource);
    ASSERT_FALSE(Dialogs.Messages.empty());
    EXPECT_EQ(Dialogs.Messages.back().Text, "choice or input table name");
}

TEST_F(ConvertWizard, ColumnsAreMappedByNameByCleanedNameAndByPosition)
{
    struct TCase {
        const char* Name;
        std::string Query;
        std::string TargetColumns;
        std::vector<std::string> Fields;
        // Only a timestamp column gets a detected format, here ORDER_DATE in row 1.
        int DateRow; // the row that gets a detected format, or -1
    };
    // Cases: names equal but for letter case; a dotted query column to its underscored field, with
    // the extra target column left unused and rows kept in query order; and no matching names with
    // equal counts, mapped by position.
    const std::vector<TCase> cases = {
        {"same names in another letter case",
         "select \"ORDER_ID\", \"ORDER_DATE\" from \"TR_SAMPLE\".\"ORDERS\"",
         "(order_id numeric, order_date timestamp)",
         {"order_id", "order_date"},
         1},
        {"a dotted name to its underscored field",
         "select \"ORDER_ID\" as \"a.b\", \"AMOUNT\" from \"TR_SAMPLE\".\"ORDERS\"",
         "(amount numeric, a_b numeric, extra text)",
         {"a_b", "amount"},
         -1},
        {"other names, the same count",
         "select \"ORDER_ID\", \"AMOUNT\" from \"TR_SAMPLE\".\"ORDERS\"",
         "(first_one numeric, second_one numeric)",
         {"first_one", "second_one"},
         -1},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new table per case, map_1, map_2 and so on, so cases never share a target.
        const std::string table = "map_" + std::to_string(++n);
        Sql("create table " + TargetTable(table) + " " + c.TargetColumns);
        auto w = NewWizard("QueryToTable");
        auto& page = dynamic_cast<TOpenQueryDlg&>(w->SourcePage());
        page.edtSql->setText(QString::fromStdString(c.Query));
        // Reads the query's columns, which the destination page then maps.
        page.btnGetFields->click();
        w->Next();
        ASSERT_EQ(w->CurrentPage(), T1To1Wizard::pgDest);
        Choose(w->DestPage().cbbDestSchema, Target->Name());
        Choose(w->DestPage().cbbDestTable, table);
        TEditGridModel& fields = *w->DestPage().FieldMap->Fields;
        ASSERT_EQ(fields.rowCount(), static_cast<int>(c.Fields.size()));
        for (int row = 0; row < fields.rowCount(); ++row) {
            EXPECT_EQ(fields.Text(row, TGrid::colTableField), c.Fields[static_cast<std::size_t>(row)]) << row;
            EXPECT_EQ(!fields.Text(row, TGrid::colFormat).empty(), row == c.DateRow)
                << row << ": " << fields.Text(row, TGrid::colFormat);
        }
    }
}

TEST_F(ConvertWizard, QueryToTableRunsAJoinShownFirstWithShowData)
{
    Sql("create table " + TargetTable("joined") + " (order_id numeric, name varchar(100), amount numeric(12,2))");
    auto w = NewWizard("QueryToTable");
    auto& page = dynamic_cast<TOpenQueryDlg&>(w->SourcePage());
    page.edtSql->setText("select o.\"ORDER_ID\", c.\"NAME\", o.\"AMOUNT\" from \"TR_SAMPLE\".\"ORDERS\" o\n"
                         "join \"TR_SAMPLE\".\"CUSTOMERS\" c on c.\"CUSTOMER_ID\" = o.\"CUSTOMER_ID\"");
    page.btnGetFields->click();
    // Show Data runs the join on the source page first: five rows of three columns.
    EXPECT_EQ(page.grdData->Rows(), 5) << LastMessage();
    EXPECT_EQ(page.grdData->Columns(), 3);
    w->Next();
    ASSERT_EQ(w->CurrentPage(), T1To1Wizard::pgDest);
    Choose(w->DestPage().cbbDestSchema, Target->Name());
    Choose(w->DestPage().cbbDestTable, "joined");
    w->Next();
    ASSERT_EQ(w->CurrentPage(), T1To1Wizard::pgSummary);
    // The preview is headed by the target's field name "name", not the query's NAME.
    EXPECT_EQ(w->SummaryPage().grdPreview->Header(1), "name");
    Run(*w);
    EXPECT_EQ(Count("joined"), "5");
}

TEST_F(ConvertWizard, AQueryWithAMistakeShowsTheDatabasesMessageAndKeepsThePage)
{
    auto w = NewWizard("QueryToTable");
    auto& page = dynamic_cast<TOpenQueryDlg&>(w->SourcePage());
    page.edtSql->setText("select \"ORDER_ID\" from \"TR_SAMPLE\".\"NO_SUCH_ORDERS\"");
    page.btnGetFields->click();
    // Exactly one message, the database's own, naming the missing table; the grid stays empty.
    ASSERT_EQ(Dialogs.Messages.size(), 1u);
    EXPECT_NE(LastMessage().find("NO_SUCH_ORDERS"), std::string::npos) << LastMessage();
    EXPECT_EQ(page.grdData->Rows(), 0);

    // Next reads the query again and stays with the same message.
    w->Next();
    // Next runs the query again instead of using the earlier failure, so a second message is
    // added.
    EXPECT_EQ(w->CurrentPage(), T1To1Wizard::pgSource);
    ASSERT_EQ(Dialogs.Messages.size(), 2u);
    EXPECT_NE(LastMessage().find("NO_SUCH_ORDERS"), std::string::npos) << LastMessage();

    // Mended, the query is read and the page left.
    page.edtSql->setText("select \"ORDER_ID\" from \"TR_SAMPLE\".\"ORDERS\"");
    w->Next();
    EXPECT_EQ(w->CurrentPage(), T1To1Wizard::pgDest) << LastMessage();
    // Once mended, Next reads the query, fills the grid and leaves the page.
    EXPECT_EQ(page.grdData->Rows(), 5);
}

TEST_F(ConvertWizard, AnEmptyQueryAsksForOneBeforeAnythingIsRead)
{
    auto w = NewWizard("QueryToTable");
    auto& page = dynamic_cast<TOpenQueryDlg&>(w->SourcePage());
    // Spaces and line breaks alone count as an empty query.
    page.edtSql->setText("  \n ");
    w->Next();
    EXPECT_EQ(w->CurrentPage(), T1To1Wizard::pgSource);
    ASSERT_EQ(Dialogs.Messages.size(), 1u);
    EXPECT_EQ(LastMessage(), "Please input query.");
}

TEST_F(ConvertWizard, PartWithNoRowsIsSavedAsNoRows)
{
    auto w = NewWizard("TableToTable");
    SetUpOrders(*w);
    TPreviewSummaryDlg& summary = w->SummaryPage();
    Choose(summary.cbbConvertRows, "Part");
    EXPECT_TRUE(summary.edtConvertRows->isVisibleTo(&summary));
    // Part with zero rows is kept as Part with 0, not turned into All: nothing is written.
    summary.edtConvertRows->setValue(0);
    Run(*w);
    EXPECT_EQ(w->Session().RowsSelectOptions().LoadRowsType, "Part");
    EXPECT_EQ(w->Session().RowsSelectOptions().LoadRows, 0);
    EXPECT_EQ(Count("orders"), "0");
}

TEST_F(ConvertWizard, StopEndsALongRunOnceAndCloseWaitsForTheEnd)
{
    TScratchSchema source(TScratchSchema::TLetters::Upper);
    source.Create(*Ora);
    // Fills a fresh upper-case schema with 200000 rows, enough for a run to be stopped partway.
    QueryRows(Sides.Source->GetConnection(),
              "select \"TR_SAMPLE\".make_bench_table(200000, '" + source.Name() + "') from dual", "");
    auto w = NewWizard("TableToTable");
    Choose(TablePage(*w).cbbSourceSchema, source.Name());
    Choose(TablePage(*w).cbbSourceTable, "BENCH_ROWS");
    w->Next();
    Choose(w->DestPage().cbbDestSchema, Target->Name());
    WhenModal<TCreateTableDlg>([](TCreateTableDlg& dialog) { dialog.Ok(); });
    w->DestPage().btnNewTable->click();
    const std::string created = w->DestPage().cbbDestTable->currentText().toStdString();
    w->Next();
    ASSERT_EQ(w->CurrentPage(), T1To1Wizard::pgSummary);

    TOutputDlg& out = w->OutputPage();
    bool closeWasEnabled = true;
    bool stayedOpen = false;
    QTimer watch;
    // Waits until the progress bar has moved and the run is still going. It then tries both close
    // and reject, which must leave the wizard open. Stop is clicked twice, and only one "Stopped"
    // may appear.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (out.pbConvert->value() <= 0 || !out.IsRunning())
            return;
        watch.stop();
        closeWasEnabled = out.btnClose->isEnabled();
        w->close();
        w->reject();
        stayedOpen = w->isVisible();
        out.btnStop->click();
        out.btnStop->click();
    });
    // Polls every 5 ms; the timer fires inside Run, while the run processes events.
    watch.start(5);
    Run(*w);

    EXPECT_FALSE(closeWasEnabled);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(w->windowTitle().toStdString(), "TabrelayConvert Stop");
    EXPECT_EQ(Occurrences(Text(out.memOutput), "Stopped"), 1) << Text(out.memOutput);
    // The unit ends "Partly": the rows written before the stop are kept.
    const long stored = std::stol(Count("\"" + created + "\""));
    // Some rows were kept, but fewer than the 200000 in the table.
    EXPECT_GT(stored, 0);
    EXPECT_LT(stored, 200000);
    EXPECT_TRUE(out.btnClose->isEnabled());
    // Queued before Close, to answer the save question that Close asks.
    Dialogs.Answers.push_back(TMessageAnswer::No); // "Save changed session now?"
    out.btnClose->click();
    EXPECT_FALSE(w->isVisible());
}

TEST_F(ConvertWizard, ASavedSessionOpensAtItsSummaryAndRunsFromTheCommandLine)
{
    const std::string file = Home.Dir().File("orders.uld");
    std::string summary;
    {
        auto w = NewWizard("TableToTable");
        SetUpOrders(*w);
        w->Back();
        // Replace reloads the same rows, so a later run from the file still leaves five.
        Choose(w->DestPage().cbbLoadType, "Replace");
        w->Next();
        Run(*w);
        summary = Text(w->SummaryPage().memSummary);
        // Queued before the button that opens the save dialog; Confirm(false) saves to the given
        // file.
        WhenModal<TSessionSaveDlg>([&](TSessionSaveDlg& dialog) {
            dialog.edtFileName->setText(QString::fromStdString(file));
            dialog.Confirm(false);
        });
        w->OutputPage().btnSaveSession->click();
        ASSERT_TRUE(std::filesystem::exists(file));
        // Just saved, so closing asks nothing and the wizard goes away.
        w->CloseWizard();
        EXPECT_FALSE(w->isVisible());
        EXPECT_TRUE(Dialogs.Messages.empty()) << "a saved session asked: " << LastMessage();
    }
    auto w = NewWizard("TableToTable");
    ASSERT_TRUE(w->LoadSession(file));
    // A loaded session opens on its summary page, with the same text as before it was saved.
    EXPECT_EQ(w->CurrentPage(), T1To1Wizard::pgSummary);
    EXPECT_EQ(Text(w->SummaryPage().memSummary), summary);
    w->Back();
    EXPECT_EQ(w->DestPage().cbbDestTable->currentText().toStdString(), "orders");
    // Row 2 of the map still points at order_date after the round trip through the file.
    EXPECT_EQ(w->DestPage().FieldMap->Fields->Text(2, TGrid::colTableField), "order_date");
    w->Back();
    EXPECT_EQ(TablePage(*w).cbbSourceTable->currentText().toStdString(), "ORDERS");

    EXPECT_TRUE(TConvertSessionCmdHandler(*Sides.Sessions)
                    .RunSession(TSessionFileReader(file, ""), Home.Dir().File("cmd.log"), TRunSettings()));
    EXPECT_EQ(Count("orders"), "5"); // replaced by the same five rows
}

TEST_F(ConvertWizard, ASessionOpenedFromTheMenuIsCheckedBeforeItRuns)
{
    // Saved with "Update" on order_id; the key column has been renamed since.
    const std::string file = Home.Dir().File("keyed.uld");
    {
        auto w = NewWizard("TableToTable");
        SetUpOrders(*w);
        w->Back();
        Choose(w->DestPage().cbbLoadType, "Update");
        Choose(w->DestPage().cbbUpdateKey, "order_id");
        w->Next();
        ASSERT_EQ(w->CurrentPage(), T1To1Wizard::pgSummary) << LastMessage();
        WhenModal<TSessionSaveDlg>([&](TSessionSaveDlg& dialog) {
            dialog.edtFileName->setText(QString::fromStdString(file));
            dialog.Confirm(false);
        });
        // Saves through the configuration without running, still with key order_id.
        ASSERT_TRUE(w->Configuration().SaveSession());
    }
    Sql("alter table " + TargetTable("orders") + " rename column order_id to id");
    auto w = NewWizard("TableToTable");
    // Loading succeeds even though the key column has been renamed; the mismatch is found only by
    // the checks.
    ASSERT_TRUE(w->LoadSession(file)) << LastMessage();
    ASSERT_EQ(w->CurrentPage(), T1To1Wizard::pgSummary);
    Dialogs.Messages.clear();
    // Next from the summary checks the pages again before any run.
    w->Next();
    // The destination's check fails first: its page and message, nothing
    // from the parts after it, and no run.
    EXPECT_EQ(w->CurrentPage(), T1To1Wizard::pgDest);
    EXPECT_EQ(Dialogs.Texts(), std::vector<std::string>{"select update key"});
    // An empty output memo shows that no run started.
    EXPECT_TRUE(Text(w->OutputPage().memOutput).empty());
}

TEST_F(ConvertWizard, ClosingAChangedSessionAsks)
{
    struct TCase {
        const char* Name;
        bool SayYes;
        bool Closed;
    };
    for (const TCase& c :
         {TCase{"No closes without a file", false, true}, TCase{"Yes and then Cancel keeps the wizard", true, false}}) {
        SCOPED_TRACE(c.Name);
        // Each case creates orders again in SetUpOrders, so the previous case's table goes first.
        Sql("drop table if exists " + TargetTable("orders"));
        auto w = NewWizard("TableToTable");
        SetUpOrders(*w);
        Run(*w);
        Dialogs.Messages.clear();
        // Queued before the click. Yes leads to the save dialog, which is then cancelled, so the
        // wizard must stay open.
        Dialogs.Answers.push_back(c.SayYes ? TMessageAnswer::Yes : TMessageAnswer::No);
        WhenModal<TSessionSaveDlg>([](TSessionSaveDlg& dialog) { dialog.reject(); });
        w->OutputPage().btnClose->click();
        ASSERT_FALSE(Dialogs.Messages.empty());
        EXPECT_TRUE(Dialogs.Messages.front().Text.starts_with("Save changed session now?"));
        EXPECT_EQ(!w->isVisible(), c.Closed);
    }
}

TEST_F(ConvertWizard, ASessionWhoseSourceTableIsGoneKeepsTheSourcePage)
{
    TScratchSchema source(TScratchSchema::TLetters::Upper);
    source.Create(*Ora);
    TConnection& ora = Sides.Source->GetConnection();
    QueryRows(ora, "create table \"" + source.Name() + "\".\"GOING\" (\"ID\" numeric(5))", "");
    const std::string file = Home.Dir().File("going.uld");
    Sql("create table " + TargetTable("going") + " (id numeric(5))");
    {
        auto w = NewWizard("TableToTable");
        Choose(TablePage(*w).cbbSourceSchema, source.Name());
        Choose(TablePage(*w).cbbSourceTable, "GOING");
        w->Next();
        Choose(w->DestPage().cbbDestSchema, Target->Name());
        w->Next();
        ASSERT_EQ(w->CurrentPage(), T1To1Wizard::pgSummary);
        WhenModal<TSessionSaveDlg>([&](TSessionSaveDlg& dialog) {
            dialog.edtFileName->setText(QString::fromStdString(file));
            dialog.Confirm(false);
        });
        ASSERT_TRUE(w->Configuration().SaveSession());
    }
    // Dropped after the save, so loading the session meets a missing source table.
    QueryRows(ora, "drop table \"" + source.Name() + "\".\"GOING\"", "");
    auto w = NewWizard("TableToTable");
    // The load fails and leaves the wizard on the source page.
    EXPECT_FALSE(w->LoadSession(file));
    EXPECT_EQ(w->CurrentPage(), T1To1Wizard::pgSource);
    // The database's message, then the page of the table that is gone.
    ASSERT_FALSE(Dialogs.Messages.empty());
    EXPECT_NE(Dialogs.Texts().front().find("does not exist"), std::string::npos) << Dialogs.Texts().front();
    // The saved schema is still chosen, so the user sees where the table was.
    EXPECT_EQ(TablePage(*w).cbbSourceSchema->currentText().toStdString(), source.Name());
}

} // namespace
