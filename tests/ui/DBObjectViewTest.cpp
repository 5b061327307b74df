// The browser tree of one database: what it lists, and what its menu drops
// and shows.
#include "dac/UConnection.h"
#include "db/UDBDictionary.h"
#include "db/UDBObjectFactory.h"
#include "support/DbConnect.h"
#include "support/ScratchSchema.h"
#include "support/UiTestApp.h"
#include "ui/browser/UCreateTableDlg.h"
#include "ui/browser/UDBObjectView.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The widgets the main window lends the view, on a window of their own.
struct TBrowserWidgets {
    // All four widgets are parented to Window, so destroying Window deletes them; the pointer
    // members only refer to them.
    TBrowserWidgets()
        : Tree(new QTreeWidget(&Window)), SchemaLabel(new QLabel("Schema", &Window)), SchemaBox(new QComboBox(&Window)),
          Menu(new QMenu(&Window))
    {
        // Added before the view is built, so the caption check in the first test can show that the
        // view puts its five actions and a separator above the owner's own item.
        Menu->addAction("Owner's action");
    }

    // Declared first because members are initialised in declaration order, and Window must exist
    // before the widgets are created with it as parent.
    QWidget Window;
    QTreeWidget* Tree;
    QLabel* SchemaLabel;
    QComboBox* SchemaBox;
    QMenu* Menu;
};

// Returns the column-0 texts of the node's direct children, in tree order.
std::vector<std::string> Children(const QTreeWidgetItem* node)
{
    std::vector<std::string> names;
    names.reserve(node->childCount());
    for (int i = 0; i < node->childCount(); ++i)
        names.push_back(node->child(i)->text(0).toStdString());
    return names;
}

QTreeWidgetItem* Root(QTreeWidget* tree)
{
    // After Clear the tree has no top-level item and this returns null, so it is only used after
    // SetFactory.
    return tree->topLevelItem(0);
}

QTreeWidgetItem* Find(QTreeWidget* tree, const std::string& node, const std::string& name)
{
    // Assumes Tables is child 0 and Views child 1 of the root; any other node string searches
    // Views. Matching is on the exact text, so " b " finds only the padded name, and nullptr means
    // no match.
    QTreeWidgetItem* parent = Root(tree)->child(node == "Tables" ? 0 : 1);
    for (int i = 0; i < parent->childCount(); ++i)
        if (parent->child(i)->text(0).toStdString() == name)
            return parent->child(i);
    return nullptr;
}

QAction* Action(QMenu* menu, const char* name)
{
    // Looks the action up by object name rather than caption; returns null if no action has that
    // name.
    return menu->findChild<QAction*>(name);
}

} // namespace

TEST(DBObjectView, ListsTheSampleSchemaAndFollowsTheSchemaBox)
{
    UiTestApp();
    TABRELAY_REQUIRE_ORA_STANDIN(ora);
    auto factory = ConnectOracleStandinFactory(ora);
    TDBDictionary& dictionary = factory->GetDictionary();
    TBrowserWidgets w;
    TDBObjectView view(w.Tree, w.SchemaLabel, w.SchemaBox, w.Menu);

    // The five items at the top of the owner's menu, disabled until logon.
    std::vector<std::string> captions;
    for (QAction* a : w.Menu->actions())
        captions.push_back(a->isSeparator() ? "-" : a->text().toStdString());
    EXPECT_EQ(captions, (std::vector<std::string>{"Refresh", "Create Table", "Drop Table", "View Table Struct",
                                                  "View Table Data", "-", "Owner's action"}));
    EXPECT_EQ(Action(w.Menu, "actRefresh")->statusTip(), "Refresh Object Tree");
    EXPECT_EQ(Action(w.Menu, "actCreateTable")->statusTip(), "Create New Table");
    // Before SetFactory there is no logon, so the view's actions start disabled.
    EXPECT_FALSE(Action(w.Menu, "actRefresh")->isEnabled());

    view.SetFactory(*factory);
    EXPECT_EQ(view.GetSchema(), "TR_SAMPLE");
    EXPECT_EQ(dictionary.CurrentSchema, "TR_SAMPLE");
    EXPECT_FALSE(w.SchemaBox->isHidden());
    EXPECT_GE(w.SchemaBox->findText("TR_OTHER"), 0);
    // Before any schema is chosen, the root is captioned with the database name; after a switch it
    // shows the schema name instead.
    EXPECT_EQ(Root(w.Tree)->text(0).toStdString(), ora.database);
    EXPECT_TRUE(Root(w.Tree)->isExpanded());
    EXPECT_EQ(Children(Root(w.Tree)), (std::vector<std::string>{"Tables", "Views"}));
    // In the dictionary's order; other tests may add tables of their own.
    const std::vector<std::string> tables = Children(Root(w.Tree)->child(0));
    // Compared with the dictionary's own list rather than a fixed one, because other tests may add
    // tables. The fixed sample names below are only checked for presence.
    EXPECT_EQ(tables, dictionary.GetTables("TR_SAMPLE").Items());
    for (const char* sample :
         {"BINARIES", "CUSTOMERS", "DATES", "DOCUMENTS", "EMPTY_ROWS", "EVENTS", "NUMBERS", "ORDERS", "Order Lines"})
        EXPECT_NE(std::find(tables.begin(), tables.end(), sample), tables.end()) << sample;
    EXPECT_EQ(Children(Root(w.Tree)->child(1)), std::vector<std::string>{"CUSTOMER_ORDERS"});
    // After logon every action is enabled, including the owner's.
    for (QAction* a : w.Menu->actions())
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();

    // Only a table enables dropping and the structure; the selection is recorded.
    const struct {
        QTreeWidgetItem* item;
        const char* table;
        const char* object;
    } selections[] = {{Find(w.Tree, "Tables", "Order Lines"), "Order Lines", "Order Lines"},
                      {Find(w.Tree, "Views", "CUSTOMER_ORDERS"), "", "CUSTOMER_ORDERS"},
                      {Root(w.Tree)->child(0), "", ""},
                      {Root(w.Tree), "", ""}};
    for (const auto& s : selections) {
        SCOPED_TRACE(s.item->text(0).toStdString());
        w.Tree->setCurrentItem(s.item);
        EXPECT_EQ(view.GetSelectedTable(), s.table);
        EXPECT_EQ(view.GetSelectedObject(), s.object);
        // The dictionary's current table follows the selected object, so for a view it holds the
        // view's name.
        EXPECT_EQ(dictionary.CurrentTable, s.object);
        // A non-empty expected table name means the drop and structure actions must be enabled.
        EXPECT_EQ(Action(w.Menu, "actDropTable")->isEnabled(), *s.table != '\0');
        EXPECT_EQ(Action(w.Menu, "actViewTableStruct")->isEnabled(), *s.table != '\0');
    }

    // "View Table Data" and a double-click on a table or view go to the owner.
    QSignalSpy requests(&view, &TDBObjectView::viewTableDataRequested);
    // The root is still selected here. Of the three requests made, the expected count of two
    // leaves out the double-click on the Tables folder, which is neither a table nor a view.
    Action(w.Menu, "actViewTableData")->trigger();
    emit w.Tree->itemDoubleClicked(Find(w.Tree, "Views", "CUSTOMER_ORDERS"), 0);
    emit w.Tree->itemDoubleClicked(Root(w.Tree)->child(0), 0);
    EXPECT_EQ(requests.count(), 2);

    // Changing the combo's text alone switches the schema: the tree is rebuilt for TR_OTHER and
    // the dictionary follows.
    w.SchemaBox->setCurrentText("TR_OTHER");
    EXPECT_EQ(Root(w.Tree)->text(0), "TR_OTHER");
    EXPECT_EQ(dictionary.CurrentSchema, "TR_OTHER");
    EXPECT_EQ(Children(Root(w.Tree)->child(0)), dictionary.GetTables("TR_OTHER").Items());

    view.Clear();
    EXPECT_EQ(w.Tree->topLevelItemCount(), 0);
    EXPECT_EQ(w.SchemaBox->count(), 0);
    for (QAction* a : w.Menu->actions())
        EXPECT_TRUE(!a->objectName().startsWith("act") || !a->isEnabled()) << a->text().toStdString();
}

TEST(DBObjectView, ViewTableStructAsksForATableAndShowsOneReadOnly)
{
    UiTestApp();
    TABRELAY_REQUIRE_ORA_STANDIN(ora);
    auto factory = ConnectOracleStandinFactory(ora);
    TBrowserWidgets w;
    TDBObjectView view(w.Tree, w.SchemaLabel, w.SchemaBox, w.Menu);
    view.SetFactory(*factory);

    // Whatever modal dialog opens is recorded and closed.
    std::vector<std::string> shown;
    // Queues a zero-delay timer before the call that opens a modal dialog, so it fires inside that
    // dialog's event loop. It records the table name, each column as "name type" and whether
    // inserting is hidden, then rejects. If no create-table dialog is modal, it records nothing.
    const auto closeDialogs = [&] {
        QTimer::singleShot(0, [&] {
            if (auto* dlg = qobject_cast<TCreateTableDlg*>(QApplication::activeModalWidget())) {
                auto* grid = dlg->findChild<QTableView*>("grdColumns");
                shown.push_back(dlg->findChild<QLineEdit*>("edtTableName")->text().toStdString());
                for (int row = 0; row < grid->model()->rowCount(); ++row)
                    shown.push_back(
                        grid->model()->index(row, TCreateTableDlg::colFieldName).data().toString().toStdString() + " " +
                        grid->model()->index(row, TCreateTableDlg::colDataType).data().toString().toStdString());
                shown.push_back(dlg->findChild<QPushButton*>("btnInsertColumn")->isHidden() ? "view-only" : "editable");
                dlg->reject();
            }
        });
    };

    // Both a view and the Views folder must get the "select a table" message instead of a
    // structure dialog.
    for (QTreeWidgetItem* item : {Find(w.Tree, "Views", "CUSTOMER_ORDERS"), Root(w.Tree)->child(1)}) {
        SCOPED_TRACE(item->text(0).toStdString());
        w.Tree->setCurrentItem(item);
        TScriptedDialogs boxes;
        closeDialogs();
        view.ViewTableStruct();
        // With no modal dialog opened, the queued timer runs here and finds nothing, so it cannot
        // fire during the next iteration.
        QApplication::processEvents();
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Please select a table."});
        EXPECT_TRUE(shown.empty());
    }

    w.Tree->setCurrentItem(Find(w.Tree, "Tables", "ORDERS"));
    TScriptedDialogs boxes;
    closeDialogs();
    // The trigger opens a modal dialog that closeDialogs closes. The columns come back in table
    // order with their types, and the insert button is hidden.
    Action(w.Menu, "actViewTableStruct")->trigger();
    EXPECT_TRUE(boxes.Messages.empty());
    EXPECT_EQ(shown,
              (std::vector<std::string>{"ORDERS", "ORDER_ID number(12,0)", "CUSTOMER_ID number(10,0)",
                                        "ORDER_DATE date", "AMOUNT number(12,2)", "STATUS varchar2(10)", "view-only"}));
}

namespace {

// PostgreSQL tables around one whose name would reach its neighbours if it
// were pasted or taken as quoted: a schema of the test's own.
class DBObjectViewDrop : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Checked before anything is created, so a run without PostgreSQL skips before a scratch
        // schema is made.
        TABRELAY_REQUIRE_PG(pg);
        UiTestApp();
        Scratch.Create(pg);
        Factory = ConnectPostgresFactory(pg);
    }

    void Exec(const std::string& sql) { Factory->GetConnection().ExecSQL(sql); }

    std::vector<std::string> Tables()
    {
        // Reads the scratch schema's tables straight from pg_tables, sorted by name, so the result
        // does not depend on the view.
        return QueryRows(Factory->GetConnection(),
                         "select tablename from pg_tables where schemaname = '" + Schema + "' order by 1", "");
    }

    TScratchSchema Scratch;
    // Declared after Scratch so that Scratch is constructed before its name is read here.
    const std::string Schema = Scratch.Name();
    std::unique_ptr<TDBObjectFactory> Factory;
};

} // namespace

TEST_F(DBObjectViewDrop, DropsExactlyTheConfirmedTable)
{
    // Unqualified, so that it would reach the neighbour b of the schema.
    Exec("set search_path to " + Schema);
    // The first name would close a quoted identifier and run a second statement if pasted; the
    // second looks already quoted; the third becomes b if trimmed.
    const std::string injected = R"(a"; drop table b; --)";
    const std::string looksQuoted = R"("b")";
    const std::string blanks = " b ";
    const std::vector<std::string> neighbours = {"a", "b"};
    for (const std::string& victim : {injected, looksQuoted, blanks}) {
        SCOPED_TRACE(victim);
        Exec("create table " + Schema + ".a (x int)");
        Exec("create table " + Schema + ".b (x int)");
        std::string quoted = "\"";
        // Doubles every quote to build a quoted identifier. For "b" (with its quotes), the loop
        // yields a leading quote, two quotes, b and two quotes; the closing quote is appended on
        // the next line.
        for (char c : victim)
            quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
        Exec("create table " + Schema + "." + quoted + "\" (x int)");

        TBrowserWidgets w;
        TDBObjectView view(w.Tree, w.SchemaLabel, w.SchemaBox, w.Menu);
        view.SetFactory(*Factory);
        // The tables live in the scratch schema, so the box is switched to it before searching.
        w.SchemaBox->setCurrentText(QString::fromStdString(Schema));
        QTreeWidgetItem* item = Find(w.Tree, "Tables", victim);
        ASSERT_NE(item, nullptr);
        w.Tree->setCurrentItem(item);

        TScriptedDialogs boxes;
        // Answers are used in order: the first confirmation is cancelled and the second accepted.
        boxes.Answers = {TMessageAnswer::Cancel, TMessageAnswer::Ok};
        Action(w.Menu, "actDropTable")->trigger();
        EXPECT_EQ(Tables().size(), 3u); // Cancel drops nothing
        Action(w.Menu, "actDropTable")->trigger();
        // Only the two neighbours remain, in name order, so exactly the confirmed table was
        // dropped.
        EXPECT_EQ(Tables(), neighbours);
        ASSERT_EQ(boxes.Messages.size(), 2u);
        for (const TMessageBoxRequest& m : boxes.Messages) {
            // The confirmation shows the name exactly as listed, without quoting.
            EXPECT_EQ(m.Text, "Drop table " + victim + "?");
            EXPECT_EQ(m.Buttons, TMessageButtons::OkCancel);
        }
        EXPECT_TRUE(boxes.Reports.empty());
        std::vector<std::string> listed = Children(Root(w.Tree)->child(0));
        // Sorted because the tree follows the dictionary's order, not the query's.
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(listed, neighbours); // refreshed
        // Drops only the neighbours, because the victim is already gone, so the next victim starts
        // from an empty schema.
        Exec("drop table " + Schema + ".a, " + Schema + ".b");
    }
}

TEST_F(DBObjectViewDrop, DropWithoutATableAsksForOne)
{
    TBrowserWidgets w;
    TDBObjectView view(w.Tree, w.SchemaLabel, w.SchemaBox, w.Menu);
    view.SetFactory(*Factory);
    TScriptedDialogs boxes;
    // Called directly because the drop action is disabled while no table is selected.
    view.DropTable();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Please select a table."});
}
