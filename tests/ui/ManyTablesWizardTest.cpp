// The wizards of many tables driven through their real pages: the sample
// schema from the Oracle stand-in into PostgreSQL table by table with the
// item map and its field maps, and similar tables into one table.
#include "app/UConvertSessionCmdHandler.h"
#include "dac/UConnection.h"
#include "db/UDBDictionary.h"
#include "model/UConvertSession.h"
#include "model/UNToNItemMapOptions.h"
#include "model/USessionFileReader.h"
#include "model/USessionManager.h"
#include "model/UTableItemMapDestColumnOptions.h"
#include "settings/URunSettings.h"
#include "support/ComboBoxes.h"
#include "support/DbConnect.h"
#include "support/ScratchSchema.h"
#include "support/TempDir.h"
#include "support/TransferSides.h"
#include "support/UiTestApp.h"
#include "ui/browser/UViewDataForm.h"
#include "ui/common/UComboBoxDelegate.h"
#include "ui/common/UEditGridModel.h"
#include "ui/wizard/UConvertSessionViewConfiguration.h"
#include "ui/wizard/UFieldMapGrid.h"
#include "ui/wizard/UFieldMapUIPackage.h"
#include "ui/wizard/UFieldsMapper.h"
#include "ui/wizard/UItemMapDlg.h"
#include "ui/wizard/UItemMapGridModel.h"
#include "ui/wizard/UMapFieldsDlg.h"
#include "ui/wizard/UNTo1Wizard.h"
#include "ui/wizard/UNToNItemMapController.h"
#include "ui/wizard/UNToNWizard.h"
#include "ui/wizard/UOutputAllDlg.h"
#include "ui/wizard/UPreviewSummaryDlg.h"
#include "ui/wizard/USelectDestDBSchemaDlg.h"
#include "ui/wizard/USelectSourceDBSchemaDlg.h"
#include "ui/wizard/USessionSaveDlg.h"
#include "ui/wizard/USetTableDlg.h"
#include "ui/wizard/UTableItemMapDestColumnController.h"
#include "ui/wizard/UTableItemMapFiledsConfigColumnController.h"
#include "ui/wizard/UTableItemMapSourceColumnController.h"
#include "ui/wizard/UWizardRun.h"
#include "util/UFileIO.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using TGrid = TItemMapGridModel;

// Runs `answer` on the modal dialog of class T once it is open; counts the
// dialogs met.
template <class T> void WhenModal(std::function<void(T&)> answer, int* opened = nullptr)
{
    // A delay of 0 runs the callback on the next pass of the event loop, which is inside the modal
    // dialog's own loop when the code under test opens one next. If no T is the active modal
    // widget at that moment, answer never runs and opened is not touched. Each call answers at
    // most one dialog.
    QTimer::singleShot(0, [answer = std::move(answer), opened] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            if (opened)
                ++*opened;
            answer(*dialog);
        }
    });
}

// The tables of the sample schema, as the source page lists them.
const std::vector<std::string> SampleTables = {"BINARIES", "CUSTOMERS", "DATES",       "DOCUMENTS", "EMPTY_ROWS",
                                               "EVENTS",   "NUMBERS",   "Order Lines", "ORDERS"};

class ManyTablesWizard : public ::testing::Test {
protected:
    void SetUp() override
    {
        UiTestApp();
        // Copies of the server settings, kept so tests can use them after SetUp's locals have
        // gone.
        TABRELAY_REQUIRE_ORA_STANDIN(ora);
        TABRELAY_REQUIRE_PG(pg);
        Ora = ora;
        Pg = pg;
        // A scratch schema on the Postgres server, made for this test as the target of every run.
        Target.emplace();
        Target->Create(pg);
        Sides.ConnectSides(ora, pg);
        // A separate connection used by Sql for setting up tables and checking results outside the
        // wizard.
        Check = ConnectPostgres(pg);
        TSessionSaveDlg::InstallHooks(Manager);
    }

    std::unique_ptr<TNToNWizard> NewSchemaWizard()
    {
        // A schema-to-schema wizard over the connected sessions, shown so its pages can be driven.
        auto wizard = std::make_unique<TNToNWizard>(*Sides.Sessions, Manager);
        wizard->show();
        return wizard;
    }

    // The text of the last message box, or "" when none was shown. Used as context for failed
    // assertions.
    std::string LastMessage() const { return Dialogs.Messages.empty() ? "" : Dialogs.Messages.back().Text; }
    std::vector<std::string> Sql(const std::string& statement) { return QueryRows(*Check, statement, ""); }
    // The schema is quoted but the table is used as given, so a mixed-case table must come quoted,
    // as in "\"Order Lines\"".
    std::string TargetTable(const std::string& table) const { return Target->Quoted() + "." + table; }
    std::string LogFile() const { return Home.Dir().File("run.log"); }

    // Source page: the sample schema (every table included); destination
    // page: the target schema; on to the map page.
    void ToMapPage(TNToNWizard& w, const std::string& importType = "Replace")
    {
        // The assertions stream the last message, so a page that refuses Next shows why.
        Choose(w.SourceSetPage().cbbSourceSchema, "TR_SAMPLE");
        w.Next();
        ASSERT_EQ(w.CurrentPage(), TNToNWizard::pgDest) << LastMessage();
        Choose(w.DestSetPage().cbbDestSchema, Target->Name());
        ASSERT_TRUE(w.DestSetPage().SetImportType(QString::fromStdString(importType)));
        w.DestSetPage().ConvertTypes->checkedButton()->click();
        w.Next();
        ASSERT_EQ(w.CurrentPage(), TNToNWizard::pgMap) << LastMessage();
    }

    void ToSummary(TNToNWizard& w)
    {
        w.Next();
        ASSERT_EQ(w.CurrentPage(), TNToNWizard::pgSummary) << LastMessage();
        w.SummaryPage().edtLogFile->setText(QString::fromStdString(LogFile()));
    }

    // Next on the summary page: the run, on the run page.
    void Run(TNToNWizard& w)
    {
        w.Next();
        // Next on the summary page runs the conversion. The checks that follow read its results at
        // once.
        ASSERT_EQ(w.CurrentPage(), TNToNWizard::pgConvert) << LastMessage();
    }

    // The session as it stands, saved under `file`.
    void Save(TConvertWizard& w, const std::string& file)
    {
        // Scheduled before SaveSession, which opens the save dialog modally. The callback fills
        // the file name there.
        WhenModal<TSessionSaveDlg>([&](TSessionSaveDlg& dialog) {
            dialog.edtFileName->setText(QString::fromStdString(file));
            dialog.Confirm(false);
        });
        ASSERT_TRUE(w.Configuration().SaveSession()) << LastMessage();
    }

    // Maps each row's source name to its text in the given column. A source name on two rows would
    // keep the last one.
    static std::map<std::string, std::string> Column(const TItemMapDlg& page, int column)
    {
        std::map<std::string, std::string> cells;
        for (int row = 0; row < page.Items->rowCount(); ++row)
            cells[page.Items->Text(row, TGrid::colSource)] = page.Items->Text(row, column);
        return cells;
    }

    // Returns -1 and records a failure when the source is not on the page.
    static int RowOf(const TItemMapDlg& page, const std::string& source)
    {
        for (int row = 0; row < page.Items->rowCount(); ++row)
            if (page.Items->Text(row, TGrid::colSource) == source)
                return row;
        ADD_FAILURE() << source << " is not on the map page";
        return -1;
    }

    // Per table of a schema: rows and a checksum of their text.
    std::map<std::string, std::string> Contents(const std::string& schema)
    {
        // Each table gives "count checksum". Rows are hashed as text in sorted order, so the
        // checksum does not depend on row order. An empty table gives "0 " because coalesce
        // replaces the null hash.
        std::map<std::string, std::string> contents;
        for (const std::string& table :
             Sql("select table_name from information_schema.tables where table_schema = '" + schema + "'")) {
            const std::string name = "\"" + schema + "\".\"" + table + "\"";
            contents[table] = Sql("select count(*) || ' ' || coalesce(md5(string_agg(t::text, '|' order by "
                                  "t::text)), '') from " +
                                  name + " t")
                                  .at(0);
        }
        return contents;
    }

    // The index definitions of a schema, the schema's name left out.
    std::vector<std::string> Indexes(const std::string& schema)
    {
        // Removes " schema." from each definition, so the indexes of two schemas compare equal.
        return Sql("select replace(indexdef, ' " + schema + ".', ' ') from pg_indexes where schemaname = '" + schema +
                   "' order by 1");
    }

    TIsolatedHome Home;
    std::optional<testenv::PgServer> Ora;
    std::optional<testenv::PgServer> Pg;
    // Optional so it is created in SetUp only after both servers are known.
    std::optional<TScratchSchema> Target;
    TPublicTransferSides Sides;
    std::unique_ptr<TConnection> Check;
    TSessionManager Manager;
    TScriptedDialogs Dialogs;
};

TEST_F(ManyTablesWizard, TheWholeSampleSchemaMovesAsTheCommandLineMovesIt)
{
    const std::string file = Home.Dir().File("schema.ula");
    auto w = NewSchemaWizard();
    ToMapPage(*w);
    TItemMapDlg& map = w->MapPage();
    // One row per sample table, every one included.
    ASSERT_EQ(map.Items->rowCount(), static_cast<int>(SampleTables.size()));
    // The target schema is empty, so every destination is still to be created.
    for (const auto& [source, dest] : Column(map, TGrid::colDest))
        EXPECT_EQ(dest, "To Be Created") << source;
    ToSummary(*w);
    // Saved before the run, while every destination still reads "To Be Created".
    Save(*w, file);
    Run(*w);

    TOutputAllDlg& out = w->OutputAllPage();
    EXPECT_TRUE(out.grdTables->isVisibleTo(&out));
    // This wizard shows the table grid and keeps the batch progress bar hidden, unlike the
    // one-table wizard below.
    EXPECT_FALSE(out.pbBatch->isVisibleTo(&out));
    EXPECT_EQ(out.btnView->text().toStdString(), "View Last");
    const std::string output = out.memOutput->toPlainText().toStdString();
    EXPECT_NE(output.find("Succeeded 9 tables"), std::string::npos) << output;
    const auto results = Column(map, TGrid::colResult);
    const auto rows = Column(map, TGrid::colRows);
    for (const std::string& table : SampleTables) {
        EXPECT_EQ(results.at(table), "Success") << table;
        // Each Rows cell must equal the source table's own row count.
        const std::string count =
            QueryRows(Sides.Source->GetConnection(), "select count(*) from \"TR_SAMPLE\".\"" + table + "\"", "").at(0);
        EXPECT_EQ(rows.at(table), count) << table;
    }
    const QVariant colour = map.Items->data(map.Items->index(0, TGrid::colResult), Qt::ForegroundRole);
    // A successful result is drawn in green, (0, 128, 0).
    EXPECT_EQ(colour.value<QColor>(), QColor(0, 128, 0));

    // The created tables, with their keys and indexes, replace "To Be Created".
    const auto created = Column(map, TGrid::colDest);
    const auto tables =
        Sql("select table_name from information_schema.tables where table_schema = '" + Target->Name() + "'");
    for (const auto& [source, dest] : created) {
        EXPECT_NE(dest, "To Be Created") << source;
        EXPECT_NE(std::find(tables.begin(), tables.end(), dest), tables.end()) << dest;
    }
    EXPECT_FALSE(map.grdTables->isColumnHidden(TGrid::colRows));
    EXPECT_EQ(Sql("select count(*) from information_schema.table_constraints where table_schema = '" + Target->Name() +
                  "' and constraint_type = 'PRIMARY KEY'")
                  .at(0),
              std::to_string(SampleTables.size())); // every sample table has its key
    // Reports.front() is streamed only on failure, that is, only when Reports is not empty.
    EXPECT_TRUE(Dialogs.Reports.empty()) << Dialogs.Reports.front();

    // The session saved with "To Be Created" finds the created tables.
    {
        auto again = NewSchemaWizard();
        // The reloaded session resolves its "To Be Created" rows to the tables the run created.
        ASSERT_TRUE(again->LoadSession(file)) << LastMessage();
        EXPECT_EQ(Column(again->MapPage(), TGrid::colDest), created);
    }

    // The same session from the command line into a schema of its own.
    TScratchSchema cli(TScratchSchema::TLetters::Lower, "cli");
    cli.Create(*Pg);
    std::string text = ReadFileBytes(file).value();
    // The saved session is text with a DestSchema line. Pointing that line at the cli schema gives
    // the command line the same job with a separate target.
    const std::string key = "DestSchema=" + Target->Name();
    ASSERT_NE(text.find(key), std::string::npos);
    text.replace(text.find(key), key.size(), "DestSchema=" + cli.Name());
    const std::string cliFile = Home.Dir().File("cli.ula");
    // Binary, so the rewritten text keeps its line endings exactly.
    std::ofstream(cliFile, std::ios::binary) << text;
    ASSERT_TRUE(TConvertSessionCmdHandler(*Sides.Sessions)
                    .RunSession(TSessionFileReader(cliFile, ""), Home.Dir().File("cmd.log"), TRunSettings()));
    // The wizard's tables must match the command line's, table by table, in both rows and
    // checksum.
    const auto window = Contents(Target->Name());
    EXPECT_EQ(window.size(), SampleTables.size());
    EXPECT_EQ(window, Contents(cli.Name()));
    EXPECT_GT(Indexes(Target->Name()).size(), SampleTables.size()); // keys and other indexes
    EXPECT_EQ(Indexes(Target->Name()), Indexes(cli.Name()));
    // The row count is the part of each contents value before its first space, compared with the
    // Rows column.
    for (const auto& [source, dest] : created)
        EXPECT_EQ(window.at(dest).substr(0, window.at(dest).find(' ')), rows.at(source)) << source;

    // A second run: every row maps to an existing table, whose field map the
    // first run stored.
    w->Back();
    w->Back();
    ASSERT_EQ(w->CurrentPage(), TNToNWizard::pgMap);
    ToSummary(*w);
    Run(*w);
    for (const auto& [source, result] : Column(map, TGrid::colResult))
        EXPECT_EQ(result, "Success") << source;
}

TEST_F(ManyTablesWizard, ClosingRightAfterSavingAsksNothing)
{
    const std::string file = Home.Dir().File("saved.ula");
    auto w = NewSchemaWizard();
    ToMapPage(*w);
    ToSummary(*w);
    Run(*w);
    WhenModal<TSessionSaveDlg>([&](TSessionSaveDlg& dialog) {
        dialog.edtFileName->setText(QString::fromStdString(file));
        dialog.Confirm(false);
    });
    // The output page's own save button saves the finished session.
    w->OutputAllPage().btnSaveSession->click();
    ASSERT_TRUE(std::filesystem::exists(file)) << LastMessage();
    // Cleared, so only what closing asks is counted.
    Dialogs.Messages.clear();
    w->CloseWizard();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(Dialogs.Messages.empty()) << "a saved session asked: " << LastMessage();
}

TEST_F(ManyTablesWizard, EachSourceTableFindsItsDestinationByNameThenByTheNamingRules)
{
    // Two existing tables: orders differs from ORDERS only in letter case, and order_lines is what
    // the naming rules make of "Order Lines".
    Sql("create table " + TargetTable("orders") + " (order_id numeric(12))");
    Sql("create table " + TargetTable("order_lines") + " (order_id numeric(12))");
    auto w = NewSchemaWizard();
    ToMapPage(*w);
    const auto dest = Column(w->MapPage(), TGrid::colDest);
    struct TCase {
        const char* Name;
        std::string Source;
        std::string Dest;
    };
    for (const TCase& c : {TCase{"present in the target, letter case aside", "ORDERS", "orders"},
                           TCase{"present after the naming rules", "Order Lines", "order_lines"},
                           TCase{"absent", "NUMBERS", "To Be Created"}}) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(dest.at(c.Source), c.Dest);
        // FindDestination returns "" where the grid shows "To Be Created".
        EXPECT_EQ(w->ItemMap().DestColumn().FindDestination(c.Source), c.Dest == "To Be Created" ? "" : c.Dest);
    }
    // The destination list ends with "To Be Created".
    EXPECT_EQ(w->MapPage().DestChoices->Items().back().toStdString(), "To Be Created");
}

TEST_F(ManyTablesWizard, FieldsOpensMapFieldsForAnExistingTableOnlyAndTheMapSurvivesAReload)
{
    Sql("create table " + TargetTable("orders") +
        " (order_id numeric(12) primary key, customer_id numeric(10), order_date timestamp,"
        " amount numeric(12,2), status varchar(10))");
    const std::string file = Home.Dir().File("fields.ula");
    auto w = NewSchemaWizard();
    ToMapPage(*w);
    TItemMapDlg& map = w->MapPage();
    TTableItemMapFiledsConfigColumnController& fields = w->ItemMap().FieldsColumn();

    int opened = 0;
    // NUMBERS has no existing table, so EditFields only shows a message and never opens the
    // dialog.
    WhenModal<TMapFieldsDlg>([](TMapFieldsDlg& dialog) { dialog.reject(); }, &opened);
    fields.EditFields(RowOf(map, "NUMBERS"));
    // Lets the pending singleShot fire while no dialog is open. It answers nothing and is used up,
    // so it cannot answer the later dialog.
    QApplication::processEvents();
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(LastMessage(), "You need choice a destination item before config fields.");

    // Filled and mapped; "status" left out, which OK keeps.
    std::vector<std::string> shown;
    WhenModal<TMapFieldsDlg>(
        [&](TMapFieldsDlg& dialog) {
            TEditGridModel& grid = *dialog.FieldMap->Fields;
            for (int row = 0; row < grid.rowCount(); ++row)
                shown.push_back(grid.Text(row, TFieldMapUIPackage::colSourceName) + ">" +
                                grid.Text(row, TFieldMapUIPackage::colTableField));
            // Row 4 is STATUS, the fifth source column. Unchecking it is kept because the dialog
            // is accepted.
            grid.SetChecked(4, TFieldMapUIPackage::colInclude, false);
            dialog.accept();
        },
        &opened);
    const int orders = RowOf(map, "ORDERS");
    fields.EditFields(orders);
    EXPECT_EQ(opened, 1);
    // Source columns are matched to the table's columns by name, letter case aside, in source
    // order.
    EXPECT_EQ(shown, (std::vector<std::string>{"ORDER_ID>order_id", "CUSTOMER_ID>customer_id", "ORDER_DATE>order_date",
                                               "AMOUNT>amount", "STATUS>status"}));
    // Field maps are kept in the session's destination options, keyed by source table, with one
    // '|'-separated part per source column; the last part is STATUS.
    const auto& storedMaps = dynamic_cast<TTableItemMapDestColumnOptions&>(
        dynamic_cast<TNToNItemMapOptions&>(w->Session().ItemMap()).DestColumns());
    const std::string stored = storedMaps.FieldsMaps.Values("ORDERS");
    // After OK, the STATUS part starts with 0 and has no table field.
    EXPECT_EQ(stored.substr(stored.rfind('|') + 1), "0;STATUS;;;0");

    // Another destination chosen in the grid: the map follows the new choice.
    const auto choose = [&](const std::string& dest) {
        const QModelIndex cell = map.Items->index(orders, TGrid::colDest);
        map.grdTables->setCurrentIndex(cell);
        map.grdTables->edit(cell);
        auto* box = qobject_cast<QComboBox*>(map.grdTables->indexWidget(cell));
        if (!box)
            box = map.grdTables->viewport()->findChild<QComboBox*>();
        ASSERT_NE(box, nullptr);
        box->setCurrentText(QString::fromStdString(dest));
        emit map.DestChoices->commitData(box);
        emit map.DestChoices->closeEditor(box);
    };
    auto& maps = dynamic_cast<TTableItemMapDestColumnOptions&>(
        dynamic_cast<TNToNItemMapOptions&>(w->Session().ItemMap()).DestColumns());
    const std::string edited = maps.FieldsMaps.Values("ORDERS");
    choose("To Be Created");
    EXPECT_EQ(map.Items->Text(orders, TGrid::colDest), "To Be Created");
    // Choosing "To Be Created" clears the stored field map.
    EXPECT_EQ(maps.FieldsMaps.Values("ORDERS"), "");
    choose("orders");
    const std::string remade = maps.FieldsMaps.Values("ORDERS");
    // Choosing orders again builds a fresh map, with STATUS included (-1) and mapped to status.
    EXPECT_EQ(remade.substr(remade.rfind('|') + 1), "-1;STATUS;status;;0");
    // Puts back the map edited earlier, so the cancel check below compares against it.
    maps.FieldsMaps.SetValue("ORDERS", edited);

    // Cancel keeps the stored map.
    WhenModal<TMapFieldsDlg>(
        [](TMapFieldsDlg& dialog) {
            // Select None and then Cancel: the stored map must stay as it was.
            dialog.FieldMap->btnSelectNone->click();
            dialog.reject();
        },
        &opened);
    fields.EditFields(orders);
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(maps.FieldsMaps.Values("ORDERS"), stored);
    ToSummary(*w);
    Save(*w, file);

    auto again = NewSchemaWizard();
    ASSERT_TRUE(again->LoadSession(file)) << LastMessage();
    auto& loaded = dynamic_cast<TTableItemMapDestColumnOptions&>(
        dynamic_cast<TNToNItemMapOptions&>(again->Session().ItemMap()).DestColumns());
    // The saved map survives a reload, and the dialog shows STATUS still unchecked.
    EXPECT_EQ(loaded.FieldsMaps.Values("ORDERS"), stored);
    bool statusIncluded = true;
    WhenModal<TMapFieldsDlg>([&](TMapFieldsDlg& dialog) {
        statusIncluded = dialog.FieldMap->Fields->Checked(4, TFieldMapUIPackage::colInclude);
        dialog.reject();
    });
    again->ItemMap().FieldsColumn().EditFields(RowOf(again->MapPage(), "ORDERS"));
    EXPECT_FALSE(statusIncluded);
}

TEST_F(ManyTablesWizard, TheMapPageRefusesAnIncompleteMapNamingTheRow)
{
    Sql("create table " + TargetTable("orders") +
        " (order_id numeric(12), customer_id numeric(10), order_date timestamp, amount numeric(12,2),"
        " status varchar(10))");
    using TMaps = TTableItemMapDestColumnOptions;
    struct TCase {
        const char* Name;
        std::function<void(TItemMapDlg&, TMaps&, int)> Edit;
        std::string Message;
        bool NamesTheRow;
    };
    // Each case breaks one part of a valid map. A '@' in its message stands for ORDERS's 1-based
    // row, and NamesTheRow says whether that row must end up selected.
    const std::vector<TCase> cases = {
        {"a row without a destination",
         [](TItemMapDlg& p, TMaps&, int row) { p.Items->SetText(row, TGrid::colDest, ""); },
         "please config dest table #@", true},
        {"no row included",
         [](TItemMapDlg& p, TMaps&, int) {
             for (int row = 0; row < p.Items->rowCount(); ++row)
                 p.Items->SetChecked(row, TGrid::colInclude, false);
         },
         "please select tables", false},
        {"an existing table without a field map",
         [](TItemMapDlg&, TMaps& m, int) { m.FieldsMaps.SetValue("ORDERS", ""); },
         "please config table #@ ORDERS fields", true},
        {"an included map row without its field",
         [](TItemMapDlg&, TMaps& m, int) {
             // CUSTOMER_ID is included (-1) but has an empty table field. "#2" is its 1-based
             // place in the map.
             m.FieldsMaps.SetValue("ORDERS", "-1;ORDER_ID;order_id;;0|-1;CUSTOMER_ID;;;0|0;AMOUNT;;;0");
         },
         "please config table #@ ORDERS field #2 CUSTOMER_ID", true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto w = NewSchemaWizard();
        ToMapPage(*w);
        TItemMapDlg& map = w->MapPage();
        const int row = RowOf(map, "ORDERS");
        ASSERT_EQ(map.Items->Text(row, TGrid::colDest), "orders");
        c.Edit(map, dynamic_cast<TMaps&>(dynamic_cast<TNToNItemMapOptions&>(w->Session().ItemMap()).DestColumns()),
               row);
        Dialogs.Messages.clear();
        w->Next();
        // An incomplete map keeps the wizard on the map page.
        EXPECT_EQ(w->CurrentPage(), TNToNWizard::pgMap);
        std::string message = c.Message;
        // For example, ORDERS at row 7 counted from 0 turns "#@" into "#8".
        if (const auto at = message.find('@'); at != std::string::npos)
            message.replace(at, 1, std::to_string(row + 1));
        EXPECT_EQ(LastMessage(), message);
        if (c.NamesTheRow) {
            EXPECT_TRUE(map.grdTables->selectionModel()->isRowSelected(row, {}));
        }
    }
}

TEST_F(ManyTablesWizard, AStructureOnlyRunReportsNoRowsForEachTable)
{
    auto w = NewSchemaWizard();
    TSelectSourceDBSchemaDlg& source = w->SourceSetPage();
    Choose(source.cbbSourceSchema, "TR_SAMPLE");
    source.btnSelectNone->click();
    for (int row = 0; row < source.Tables->rowCount(); ++row) {
        const std::string name = source.Tables->Text(row, TSelectSourceDBSchemaDlg::colTable);
        // Only CUSTOMERS and ORDERS stay included, so the map page gets two rows.
        source.Tables->SetChecked(row, TSelectSourceDBSchemaDlg::colInclude, name == "CUSTOMERS" || name == "ORDERS");
    }
    w->Next();
    Choose(w->DestSetPage().cbbDestSchema, Target->Name());
    w->Next();
    ASSERT_EQ(w->MapPage().Items->rowCount(), 2);
    ToSummary(*w);
    Run(*w);
    EXPECT_EQ(Column(w->MapPage(), TGrid::colRows),
              (std::map<std::string, std::string>{{"CUSTOMERS", "5"}, {"ORDERS", "5"}}));

    // The same tables again, structure only: nothing read, nothing written.
    w->Back();
    w->Back();
    w->Back();
    ASSERT_EQ(w->CurrentPage(), TNToNWizard::pgDest);
    // "Struct Only" must report Success with 0 rows for each table.
    ASSERT_TRUE(w->DestSetPage().SetImportType("Struct Only"));
    w->DestSetPage().ConvertTypes->checkedButton()->click();
    w->Next();
    ToSummary(*w);
    Run(*w);
    EXPECT_EQ(Column(w->MapPage(), TGrid::colResult),
              (std::map<std::string, std::string>{{"CUSTOMERS", "Success"}, {"ORDERS", "Success"}}));
    EXPECT_EQ(Column(w->MapPage(), TGrid::colRows),
              (std::map<std::string, std::string>{{"CUSTOMERS", "0"}, {"ORDERS", "0"}}));
    // The table keeps the 5 rows of the first run, so the structure-only run wrote no rows.
    EXPECT_EQ(
        Sql("select count(*) from " + TargetTable("\"" + w->MapPage().Items->Text(0, TGrid::colDest) + "\"")).at(0),
        "5");
}

TEST_F(ManyTablesWizard, TheViewersSelectFromTheQuotedTableOfTheirSide)
{
    // Quoted, so the destination keeps the source's exact name "Order Lines".
    Sql("create table " + TargetTable("\"Order Lines\"") + " (order_id numeric(12))");
    Sql("insert into " + TargetTable("\"Order Lines\"") + " values (1)");
    auto w = NewSchemaWizard();
    ToMapPage(*w);
    TItemMapDlg& map = w->MapPage();
    const int row = RowOf(map, "Order Lines");
    ASSERT_EQ(map.Items->Text(row, TGrid::colDest), "Order Lines");
    // Each side selects through its own dictionary, so the names are quoted the way that side
    // needs.
    EXPECT_EQ(w->ItemMap().SourceColumn().SourceDataSql(row),
              Sides.Source->GetDictionary().GetSelectAllSql("TR_SAMPLE", "Order Lines"));
    EXPECT_EQ(w->ItemMap().DestColumn().DestDataSql(row),
              Sides.TargetFactory->GetDictionary().GetSelectAllSql(Target->Name(), "Order Lines"));

    struct TCase {
        const char* Name;
        std::function<void()> Open;
        int Rows;
    };
    for (const TCase& c : {TCase{"source", [&] { w->ItemMap().SourceColumn().ShowSourceData(row); }, 8},
                           TCase{"rows", [&] { w->ItemMap().DestColumn().ShowDestData(row); }, 1}}) {
        SCOPED_TRACE(c.Name);
        int shown = -1;
        // Records the viewer's row count and closes it. Both viewers open modally.
        WhenModal<TViewDataForm>([&](TViewDataForm& viewer) {
            shown = viewer.findChild<QTableView*>()->model()->rowCount();
            viewer.reject();
        });
        c.Open();
        EXPECT_EQ(shown, c.Rows);
    }
    EXPECT_TRUE(Dialogs.Messages.empty()) << LastMessage();
    EXPECT_TRUE(Dialogs.Reports.empty());
}

TEST_F(ManyTablesWizard, SimilarTablesGoIntoOneTableOnceEach)
{
    TScratchSchema source(TScratchSchema::TLetters::Upper);
    source.Create(*Ora);
    TConnection& ora = Sides.Source->GetConnection();
    int id = 0;
    for (const std::string part : {"PART_A", "PART_B", "PART_C"}) {
        const std::string table = "\"" + source.Name() + "\".\"" + part + "\"";
        QueryRows(ora, "create table " + table + " (\"ID\" numeric(5) primary key, \"NAME\" varchar2(20))", "");
        // id runs from 0 to 8 across the three tables, so nine distinct ids prove each row arrived
        // once.
        for (int n = 0; n < 3; ++n, ++id)
            QueryRows(ora, "insert into " + table + " values (" + std::to_string(id) + ", '" + part + "')", "");
    }
    Sql("create table " + TargetTable("parts") + " (id numeric(5), name varchar(20))");

    TNTo1Wizard w(*Sides.Sessions, Manager);
    w.show();
    Choose(w.SourceSetPage().cbbSourceSchema, source.Name());
    w.Next();
    ASSERT_EQ(w.CurrentPage(), TNTo1Wizard::pgDest) << LastMessage();
    Choose(w.DestPage().cbbDestSchema, Target->Name());
    Choose(w.DestPage().cbbDestTable, "parts");
    // With an existing table chosen, the load type shows Append without being set.
    EXPECT_EQ(w.DestPage().cbbLoadType->currentText().toStdString(), "Append");
    w.Next();
    ASSERT_EQ(w.CurrentPage(), TNTo1Wizard::pgSummary) << LastMessage();
    w.SummaryPage().edtLogFile->setText(QString::fromStdString(LogFile()));
    w.Next();
    ASSERT_EQ(w.CurrentPage(), TNTo1Wizard::pgConvert) << LastMessage();

    EXPECT_EQ(Sql("select count(*) || ' ' || count(distinct id) from " + TargetTable("parts")).at(0), "9 9");
    TOutputAllDlg& out = w.OutputAllPage();
    EXPECT_TRUE(out.pbBatch->isVisibleTo(&out));
    // The batch bar counts tables: three of three done.
    EXPECT_EQ(out.pbBatch->maximum(), 3);
    EXPECT_EQ(out.pbBatch->value(), 3);
    EXPECT_EQ(out.lblBatchPercent->text().toStdString(), "100 %");
    EXPECT_NE(out.lblBatchNotify->text().toStdString().find("Total Records: 9"), std::string::npos)
        << out.lblBatchNotify->text().toStdString();
}

TEST_F(ManyTablesWizard, TheMainWindowsEntriesOpenTheirWizards)
{
    for (const auto& [type, wizard] : std::vector<std::pair<std::string, std::string>>{
             {"TableSetToTableSet", "TNToNWizard"}, {"TableSetToTable", "TNTo1Wizard"}}) {
        SCOPED_TRACE(type);
        std::string opened;
        // Records the class of whatever modal widget opens and closes it, which lets
        // RunConvertWizard return.
        QTimer::singleShot(0, [&] {
            if (QWidget* shown = QApplication::activeModalWidget()) {
                opened = shown->metaObject()->className();
                shown->close();
            }
        });
        RunConvertWizard(*Sides.Sessions, Manager, type, "", nullptr);
        EXPECT_EQ(opened, wizard);
    }
    EXPECT_TRUE(Dialogs.Messages.empty()) << LastMessage();
}

} // namespace
