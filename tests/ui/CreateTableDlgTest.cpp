// The create-table dialog: what OK refuses and where it points, how rows are
// named from a column list, and tables really created in PostgreSQL.
#include "dac/UUniProviders.h"
#include "db/UDBDictionary.h"
#include "db/UDBObjectFactory.h"
#include "db/UNewTableCreator.h"
#include "db/UTableCreator.h"
#include "db/UTableInfo.h"
#include "support/DbConnect.h"
#include "support/ScratchSchema.h"
#include "support/UiTestApp.h"
#include "ui/browser/UCreateTableDlg.h"
#include "ui/browser/USqlMessageForm.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using TDlg = TCreateTableDlg;

// One row of the column grid as a test types it; the default value is left empty and Not Null and
// the key are left unchecked unless given.
struct TColumnRow {
    TColumnRow(std::string n, std::string t, std::string d = "", bool notNullMarked = false, bool keyMarked = false)
        : name(std::move(n)), type(std::move(t)), defaultValue(std::move(d)), notNull(notNullMarked),
          primaryKey(keyMarked)
    {
    }
    std::string name, type, defaultValue;
    // Fill applies these through the check-state role, not as text, so they land on the grid's
    // check boxes.
    bool notNull, primaryKey;
};

// One row of the index grid; the type is written into its cell as plain text, "NON_UNIQUE" when
// none is given.
struct TIndexRow {
    TIndexRow(std::string n, std::string c, std::string t = "NON_UNIQUE")
        : name(std::move(n)), columns(std::move(c)), type(std::move(t))
    {
    }
    std::string name, columns, type;
};

// A creator of the kind, without a database.
std::unique_ptr<TTableCreator> NewCreator(const std::string& kind)
{
    // Registration runs on every call, so each test that needs a creator can run alone and in any
    // order.
    RegisterUniProviders();
    return TDBObjectFactory::NewTableCreator(kind);
}

// The Sql Message windows shown so far; closed and gone with the fixture.
std::vector<TSqlMessageForm*> SqlMessages()
{
    // Top-level widgets include hidden ones, so only visible forms are counted as shown.
    std::vector<TSqlMessageForm*> forms;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<TSqlMessageForm*>(w); form && form->isVisible())
            forms.push_back(form);
    return forms;
}

void CloseSqlMessages()
{
    for (TSqlMessageForm* form : SqlMessages())
        form->close(); // deletes itself
    // Lets the events queued by the closes run before the caller looks for windows again.
    QApplication::processEvents();
}

std::string Label(QWidget* parent, const char* name)
{
    // findChild gives null for an unknown name and that is dereferenced here, so the label must
    // exist.
    return parent->findChild<QLabel*>(name)->text().toStdString();
}

// A dialog as the user fills it: every cell through its grid's model.
class TFilledDialog {
public:
    // Callers keep the creator alive longer than the dialog: tests declare it before the dialog,
    // and the fixture keeps its creators in Creators.
    explicit TFilledDialog(TTableCreator& creator)
    {
        Dialog.SetCreator(creator);
        Dialog.show();
    }

    void Fill(const std::string& table, const std::vector<TColumnRow>& columns, const std::vector<TIndexRow>& indexes)
    {
        Dialog.findChild<QLineEdit*>("edtTableName")->setText(QString::fromStdString(table));
        for (const TColumnRow& c : columns) {
            Click("btnInsertColumn");
            // Each insert is taken to append, so the last row is the new one; after the second
            // click that is row 1.
            const int row = Columns()->rowCount() - 1;
            Set(Columns(), row, TDlg::colFieldName, c.name);
            Set(Columns(), row, TDlg::colDataType, c.type);
            Set(Columns(), row, TDlg::colDefault, c.defaultValue);
            // Not Null is set before the key because un-checking Not Null clears the row's key; in
            // the other order a row with Not Null false and the key true would lose its key.
            Check(row, TDlg::colNotNull, c.notNull);
            Check(row, TDlg::colPrimaryKey, c.primaryKey);
        }
        for (const TIndexRow& i : indexes) {
            Click("btnInsertIndex");
            const int row = Indexes()->rowCount() - 1;
            Set(Indexes(), row, TDlg::colIndexName, i.name);
            Set(Indexes(), row, TDlg::colIndexColumns, i.columns);
            Set(Indexes(), row, TDlg::colIndexType, i.type);
        }
    }

    // A missing button name gives null and is dereferenced, so the name must match a child of the
    // dialog.
    void Click(const char* button) { Dialog.findChild<QPushButton*>(button)->click(); }
    QTableView* Grid(const char* name) { return Dialog.findChild<QTableView*>(name); }
    QAbstractItemModel* Columns() { return Grid("grdColumns")->model(); }
    QAbstractItemModel* Indexes() { return Grid("grdIndexes")->model(); }
    std::string Text(QAbstractItemModel* model, int row, int column)
    {
        return model->index(row, column).data().toString().toStdString();
    }
    bool Checked(int row, int column)
    {
        // Only Qt::Checked counts as true; unchecked or partly checked cells read as false.
        return Columns()->index(row, column).data(Qt::CheckStateRole).toInt() == Qt::Checked;
    }
    void Check(int row, int column, bool checked)
    {
        // The change goes through the model's setData, so whatever the model does on a check
        // change also runs here.
        Columns()->setData(Columns()->index(row, column), checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }

    // Public so tests can reach the dialog's own methods and child widgets directly.
    TCreateTableDlg Dialog;

private:
    void Set(QAbstractItemModel* model, int row, int column, const std::string& text)
    {
        // Written with the default edit role, like typed text.
        model->setData(model->index(row, column), QString::fromStdString(text));
    }
};

} // namespace

// Each case gets a fresh creator and dialog, and OK must raise exactly one box with the case's
// message while leaving the dialog open.
TEST(CreateTableDlg, OkRefusesAnIncompleteDesignWithItsMessageAndPointsAtTheCell)
{
    UiTestApp();
    // 256 characters, one past the 255 that the expected message names as the limit.
    const std::string longName(256, 't');
    const TColumnRow id{"id", "integer"};
    struct Case {
        const char* what;
        std::string table;
        std::vector<TColumnRow> columns;
        std::vector<TIndexRow> indexes;
        std::string message;
        // For the no-columns case row and column are -1, the values of an invalid current index.
        const char* grid; // nullptr: the table name is focused
        int row, column;
    } cases[] = {
        // clang-format off
        {"no table name", " ", {id}, {}, "Please input Table Name", nullptr, 0, 0},
        {"table name too long", longName, {id}, {}, "Table Name length can not > 255.", nullptr, 0, 0},
        {"table name with a forbidden char", "t$", {id}, {},
         "Table Name can not contain char \" $  \".", nullptr, 0, 0},
        {"no columns", "t", {}, {}, "No Field, Please add", "grdColumns", -1, -1},
        {"an empty field name", "t", {id, {" ", "integer"}}, {},
         "Please input Field Name, Row: 2", "grdColumns", 1, TDlg::colFieldName},
        {"a field name with a blank", "t", {{"a b", "integer"}}, {},
         "Field Name can not contain char \"    \". Row: 1", "grdColumns", 0, TDlg::colFieldName},
        {"no type", "t", {id, {"n", ""}}, {},
         "Please select Data Type, Row: 2", "grdColumns", 1, TDlg::colDataType},
        {"a text key", "t", {{"doc", "text", "", true, true}}, {},
         "can not set primary key to data type text", "grdColumns", 0, TDlg::colPrimaryKey},
        {"names alike but for case", "t", {id, {"name", "text"}, {"ID", "bigint"}}, {},
         "Duplicate column name \"ID\" at row 1 and row 3", "grdColumns", 2, TDlg::colFieldName},
        {"an empty index name", "t", {id}, {{"", "id"}},
         "Please input Index Name, Row: 1", "grdIndexes", 0, TDlg::colIndexName},
        {"an index name with a dot", "t", {id}, {{"ix.a", "id"}},
         "Index Name can not contain char \" .  \". Row: 1", "grdIndexes", 0, TDlg::colIndexName},
        {"an index without columns", "t", {id}, {{"ix_a", "id"}, {"ix_b", " "}},
         "Please input Columns, Row: 2", "grdIndexes", 1, TDlg::colIndexColumns},
        {"two indexes alike", "t", {id}, {{"ix", "id"}, {"IX", "id"}},
         "Duplicate index name \"IX\" at row 1 and row 2", "grdIndexes", 1, TDlg::colIndexName},
        {"columns are checked before indexes", "t", {{"", "integer"}}, {{"", "id"}},
         "Please input Field Name, Row: 1", "grdColumns", 0, TDlg::colFieldName},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto creator = NewCreator("Postgres");
        TFilledDialog d(*creator);
        d.Fill(c.table, c.columns, c.indexes);
        // Made after filling and before OK, so Texts() holds only the boxes raised by the click.
        TScriptedDialogs boxes;
        d.Click("btnOK");
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{c.message});
        // Nothing was tried: no outcome to tell, and the dialog stays.
        EXPECT_TRUE(SqlMessages().empty());
        EXPECT_TRUE(d.Dialog.isVisible());
        if (c.grid) {
            const QTableView* grid = d.Grid(c.grid);
            // The grid sits on a page of the tab widget, so the page that is current must be the
            // grid's parent.
            EXPECT_EQ(d.Dialog.findChild<QTabWidget*>("pgcDesign")->currentWidget(), grid->parentWidget());
            EXPECT_EQ(grid->currentIndex().row(), c.row);
            EXPECT_EQ(grid->currentIndex().column(), c.column);
        } else {
            EXPECT_EQ(d.Dialog.focusWidget(), d.Dialog.findChild<QLineEdit*>("edtTableName"));
        }
        // Run even though no window is expected, so a failing case leaves none behind for the
        // next.
        CloseSqlMessages();
    }
}

TEST(CreateTableDlg, OracleRefusesALargeObjectKeyAndRemovesItsCheck)
{
    UiTestApp();
    auto creator = NewCreator("Oracle");
    TFilledDialog d(*creator);
    // Both rows ask for the key; only the blob row can't take it.
    d.Fill("T", {{"ID", "number", "", true, true}, {"DATA", "blob", "", true, true}}, {});
    TScriptedDialogs boxes;
    d.Click("btnOK");
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"can not set primary key to data type blob"});
    // The key check is removed only from the offending row, its Not Null stays, and the cursor is
    // put on that row's key cell.
    EXPECT_TRUE(d.Checked(0, TDlg::colPrimaryKey));
    EXPECT_FALSE(d.Checked(1, TDlg::colPrimaryKey));
    EXPECT_TRUE(d.Checked(1, TDlg::colNotNull));
    EXPECT_EQ(d.Grid("grdColumns")->currentIndex(), d.Columns()->index(1, TDlg::colPrimaryKey));
    EXPECT_TRUE(SqlMessages().empty());
}

TEST(CreateTableDlg, UncheckingNotNullUnchecksKeyAndCounter)
{
    UiTestApp();
    auto creator = NewCreator("Postgres");
    TFilledDialog d(*creator);
    d.Fill("t", {{"id", "integer", "", true, true}, {"n", "integer", "", true, true}}, {});
    // The counter is checked on the row first so the test can show that un-checking Not Null
    // clears it too.
    d.Check(0, TDlg::colAutoIncrement, true);
    d.Check(0, TDlg::colNotNull, false);
    EXPECT_FALSE(d.Checked(0, TDlg::colPrimaryKey));
    EXPECT_FALSE(d.Checked(0, TDlg::colAutoIncrement));
    EXPECT_TRUE(d.Checked(1, TDlg::colPrimaryKey)); // other rows keep theirs
    // Checking the key again is the user's choice; only un-checking Not Null clears it.
    d.Check(0, TDlg::colPrimaryKey, true);
    EXPECT_TRUE(d.Checked(0, TDlg::colPrimaryKey));
}

TEST(CreateTableDlg, ColumnListRowsGetCleanedUniqueNamesAndTheDefaultType)
{
    UiTestApp();
    auto creator = NewCreator("Postgres");
    TFilledDialog d(*creator);
    // The 70-character name is cut to 63; the 63-character one then clashes with it and becomes 59
    // x's plus "_001", again 63 characters in all.
    const std::string x70(70, 'x'), x59(59, 'x'), x63(63, 'x');
    TStringList list;
    // Entries are name=type; "Order" has no '=', and "a b(c)=" has an empty type.
    for (const std::string& entry : {std::string("Name=text"), std::string("NAME=integer"), std::string("name=date"),
                                     std::string("a b(c)="), std::string("Order"), x70 + "=bigint", x63 + "=text"})
        list.Add(entry);
    d.Dialog.SetColumnList(list);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"name", "text"},          {"name_001", "integer"},
        {"name_002", "date"},      {"a_bc", "varchar(255)"}, // no type: the creator's default
        {"order", "varchar(255)"},                           // a name alone
        {x63, "bigint"},                                     // cut to the longest name
        {x59 + "_001", "text"},                              // cut, then counted within the longest name
    };
    // Asserted so the loop below never reads past the expected list.
    ASSERT_EQ(d.Columns()->rowCount(), static_cast<int>(expected.size()));
    for (int row = 0; row < d.Columns()->rowCount(); ++row) {
        EXPECT_EQ(d.Text(d.Columns(), row, TDlg::colFieldName), expected[static_cast<std::size_t>(row)].first);
        EXPECT_EQ(d.Text(d.Columns(), row, TDlg::colDataType), expected[static_cast<std::size_t>(row)].second);
        EXPECT_FALSE(d.Checked(row, TDlg::colNotNull));
        EXPECT_FALSE(d.Checked(row, TDlg::colPrimaryKey));
    }
}

TEST(CreateTableDlg, ViewSqlShowsTheStatementsWithoutRunningThem)
{
    UiTestApp();
    auto creator = NewCreator("Postgres");
    TFilledDialog d(*creator);
    // The default "it's" is expected back doubled as 'it''s', and the index name is expected with
    // "_t", the table's name, appended.
    d.Fill("t", {{"id", "integer", "", true, true}, {"note", "text", "it's"}}, {{"note_ix", "note"}});
    d.Click("btnViewSql");
    auto* sql = d.Dialog.findChild<QPlainTextEdit*>("edtSql");
    EXPECT_TRUE(sql->isVisible());
    EXPECT_EQ(sql->toPlainText().toStdString(),
              "create table \"t\" (\n\"id\" integer not null ,\n\"note\" text DEFAULT "
              "'it''s' ,\nCONSTRAINT \"pk_t\" PRIMARY KEY(\"id\")\n)\ncreate index "
              "\"note_ix_t\" on \"t\" (\"note\")\n");
    // The same button toggles between the SQL text and the form, with its caption naming the other
    // view.
    EXPECT_EQ(d.Dialog.findChild<QPushButton*>("btnViewSql")->text(), "View Form");
    d.Click("btnViewSql");
    EXPECT_FALSE(sql->isVisible());
    EXPECT_EQ(d.Dialog.findChild<QPushButton*>("btnViewSql")->text(), "View SQL");
}

namespace {

class CreateTableDlgPg : public ::testing::Test {
protected:
    void SetUp() override
    {
        TABRELAY_REQUIRE_PG(pg);
        UiTestApp();
        // The scratch schema is made before the factory connects, so the tests can create tables
        // in it.
        Scratch.Create(pg);
        Factory = ConnectPostgresFactory(pg);
    }
    // Closes any Sql Message windows a test left open.
    void TearDown() override { CloseSqlMessages(); }

    // A dialog prepared as the browser's "Create Table" prepares it, with
    // the test's schema chosen and the design filled in.
    std::unique_ptr<TFilledDialog> Designed()
    {
        TNewTableCreator preparation(*Factory);
        // Kept in Creators so it outlives the returned dialog, which is given it by reference.
        Creators.push_back(preparation.NewCreator());
        auto d = std::make_unique<TFilledDialog>(*Creators.back());
        d->Dialog.SetDictionary(preparation.Dictionary());
        // The dialog starts from an empty table description before the schema is picked and the
        // design filled in.
        d->Dialog.ShowTableInfo(*preparation.PrepareEmpty());
        // The chosen schema is expected to qualify the table in the generated SQL.
        d->Dialog.findChild<QComboBox*>("cbbSchema")->setCurrentText(QString::fromStdString(Schema));
        d->Fill("Orders_Made",
                {{"id", "integer", "", true, true},
                 {"name", "varchar(40)", "", true},
                 {"note", "text", R"(it's a \'test)"},
                 {"created", "timestamp", "CURRENT_TIMESTAMP"}},
                {{"name_ix", "name"}});
        return d;
    }

    TScratchSchema Scratch;
    // Initialized from Scratch, which is declared just above it and so is built first.
    const std::string Schema = Scratch.Name();
    std::unique_ptr<TDBObjectFactory> Factory;
    std::vector<std::unique_ptr<TTableCreator>> Creators;
};

} // namespace

TEST_F(CreateTableDlgPg, CreatesKeyIndexDefaultsAndNotNullAsDesigned)
{
    auto d = Designed();
    TScriptedDialogs boxes;
    d->Click("btnOK");
    // Success raises no box; the outcome comes in one Sql Message window naming the
    // schema-qualified table.
    EXPECT_TRUE(boxes.Messages.empty());
    ASSERT_EQ(SqlMessages().size(), 1u);
    EXPECT_EQ(Label(SqlMessages()[0], "txtMessage"), "Table created.");
    EXPECT_NE(SqlMessages()[0]->findChild<QPlainTextEdit*>("edtSql")->toPlainText().toStdString().find(
                  "create table \"" + Schema + "\".\"Orders_Made\""),
              std::string::npos);
    EXPECT_EQ(d->Dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(d->Dialog.isVisible());
    EXPECT_EQ(d->Dialog.GetTableName(), "Orders_Made");

    // Dictionary lists hold name=value pairs; in the flags below -1 marks a set flag and 0 an
    // unset one.
    const auto info = Factory->GetDictionary().GetTableInfo(Schema, "Orders_Made");
    EXPECT_EQ(info->ColumnNames.Items(), (std::vector<std::string>{"id", "name", "note", "created"}));
    EXPECT_EQ(info->ColumnTypes.Items(),
              (std::vector<std::string>{"id=integer", "name=character varying(40)", "note=text",
                                        "created=timestamp without time zone"}));
    EXPECT_EQ(info->PrimaryKeys.Items(), std::vector<std::string>{"id=-1"});
    EXPECT_EQ(info->NotNulls.Items(), (std::vector<std::string>{"id=-1", "name=-1", "note=0", "created=0"}));
    // The index is stored lowercased with the table name appended: "name_ix" plus "_orders_made".
    EXPECT_EQ(info->IndexColumns.Items(), std::vector<std::string>{"name_ix_orders_made=name"});
    EXPECT_EQ(info->IndexTypes.Values("name_ix_orders_made"), "NON_UNIQUE");

    // The defaults arrive as typed.
    TConnection& c = Factory->GetConnection();
    // Only id and name are given, so note and created must take their defaults.
    c.ExecSQL("insert into " + Schema + ".\"Orders_Made\" (id, name) values (1, 'a')");
    // The row comes back as its columns joined by '|'; the cast gives 1 when created received its
    // default timestamp.
    EXPECT_EQ(QueryRows(c, "select note, (created is not null)::int from " + Schema + ".\"Orders_Made\"", "NULL"),
              std::vector<std::string>{R"(it's a \'test|1)"});
}

TEST_F(CreateTableDlgPg, ATableThatCannotBeCreatedIsToldAndTheDialogStays)
{
    // The first dialog creates the table; its window is closed so that only the second attempt's
    // window is counted.
    Designed()->Click("btnOK");
    CloseSqlMessages();

    auto again = Designed();
    again->Click("btnOK");
    ASSERT_EQ(SqlMessages().size(), 1u);
    const std::string message = Label(SqlMessages()[0], "txtMessage");
    // The first line states the failure, and the rest carries the database's error, which must
    // mention "already exists".
    EXPECT_EQ(message.substr(0, message.find('\n')), "Table create failed.");
    EXPECT_NE(message.find("already exists"), std::string::npos) << message;
    EXPECT_TRUE(again->Dialog.isVisible());
    // A failed create neither accepts nor closes the dialog, so the user can change the design and
    // try again.
    EXPECT_NE(again->Dialog.result(), QDialog::Accepted);
}
