/*
 * Fills a tree with one database's tables and views under a root node, and keeps the schema box,
 * the context-menu actions and the dictionary's current schema and table in step with it.
 * SetFactory binds a database: it makes the SQL executor, fills the schema box with its signals
 * blocked, builds the root with its Tables and Views folders, and loads them through Refresh.
 * Clear undoes all of this. Every menu action and tree or box signal runs its handler inside
 * Guarded or GuardedCall. Each item's node kind is stored in its user-role data, and KindOf reads
 * it back to decide what a selection allows.
 */
#include "ui/browser/UDBObjectView.h"

#include "app/UStartUp.h"
#include "db/UDBDictionary.h"
#include "db/UDBObjectFactory.h"
#include "db/UNewTableCreator.h"
#include "db/UTableCreator.h"
#include "db/UUniSqlExecutor.h"
#include "log/UMessageBox.h"
#include "ui/browser/UCreateTableDlg.h"
#include "ui/common/UOverrideCursor.h"
#include "ui/common/UQtText.h"
#include "ui/common/USlotGuard.h"
#include "util/UExceptions.h"
#include "util/UStrUtils.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>
#include <QStyle>
#include <QTreeWidget>

namespace {

// Shared by DropTable and ViewTableStruct when no table is selected; a selected view or folder
// counts as none.
const char* const SelectTableMessage = "Please select a table.";

} // namespace

TDBObjectView::TDBObjectView(QTreeWidget* tree, QLabel* schemaLabel, QComboBox* schemaBox, QMenu* popupMenu,
                             QObject* parent)
    : QObject(parent), FTree(tree), FSchemaLabel(schemaLabel), FSchemaBox(schemaBox), FPopupMenu(popupMenu)
{
    FTree->setColumnCount(1);
    FTree->setHeaderHidden(true);
    FTree->setContextMenuPolicy(Qt::CustomContextMenu);
    FSchemaLabel->setBuddy(FSchemaBox);
    FSchemaBox->setEditable(false);

    // At the top of the menu, above what the owner put there.
    const QList<QAction*> ownerActions = FPopupMenu->actions();
    // Inserting before the owner's first action puts the five new ones on top in the listed order.
    // With an empty menu, insertAction gets nullptr and appends them.
    QAction* before = ownerActions.isEmpty() ? nullptr : ownerActions.first();
    for (QAction** action : {&actRefresh, &actCreateTable, &actDropTable, &actViewTableStruct, &actViewTableData})
        *action = new QAction(FPopupMenu);
    // The table copies the pointer values, so it can only be filled after the loop above has
    // created the actions; filled earlier, it would hold null pointers.
    const struct {
        QAction* action;
        const char* objectName;
        const char* caption;
        const char* hint;
    } items[] = {
        {actRefresh, "actRefresh", "Refresh", "Refresh Object Tree"},
        {actCreateTable, "actCreateTable", "Create Table", "Create New Table"},
        {actDropTable, "actDropTable", "Drop Table", "Drop Table"},
        {actViewTableStruct, "actViewTableStruct", "View Table Struct", "View Table Struct"},
        {actViewTableData, "actViewTableData", "View Table Data", "View Table Data"},
    };
    for (const auto& item : items) {
        item.action->setObjectName(item.objectName);
        item.action->setText(item.caption);
        item.action->setToolTip(item.hint);
        item.action->setStatusTip(item.hint);
        FPopupMenu->insertAction(before, item.action);
    }
    // Separates the new actions from the owner's; skipped when the menu had none of its own.
    if (before)
        FPopupMenu->insertSeparator(before);
    // Kept off until SetFactory binds a database, because every handler reaches Factory, which
    // throws without one.
    SetActionsEnabled(false);

    connect(actRefresh, &QAction::triggered, this, Guarded([this] { Refresh(); }));
    connect(actCreateTable, &QAction::triggered, this, Guarded([this] { CreateTable(); }));
    connect(actDropTable, &QAction::triggered, this, Guarded([this] { DropTable(); }));
    connect(actViewTableStruct, &QAction::triggered, this, Guarded([this] { ViewTableStruct(); }));
    // View Table Data has no handler here; the owner acts on the signal and reads
    // GetSelectedObject.
    connect(actViewTableData, &QAction::triggered, this, Guarded([this] { emit viewTableDataRequested(); }));
    connect(FTree, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        // The position arrives in viewport coordinates, so it is mapped from the viewport and not
        // from the tree widget.
        GuardedCall([&] { FPopupMenu->popup(FTree->viewport()->mapToGlobal(pos)); });
    });
    connect(FTree, &QTreeWidget::itemSelectionChanged, this, Guarded([this] { SelectionChanged(); }));
    connect(FTree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int) {
        GuardedCall([&] {
            // Only leaf nodes open data; a double-click on the root or on the Tables and Views
            // folders does nothing.
            if (KindOf(item) == nkTable || KindOf(item) == nkView)
                emit viewTableDataRequested();
        });
    });
    // clear and addItem also fire this signal, which is why SetFactory and Clear block it while
    // they rebuild the box.
    connect(FSchemaBox, &QComboBox::currentTextChanged, this, Guarded([this] { SchemaChanged(); }));
}

TDBObjectView::~TDBObjectView() = default;

void TDBObjectView::SetActionsEnabled(bool enabled)
{
    for (QAction* action : {actRefresh, actCreateTable, actDropTable, actViewTableStruct, actViewTableData})
        action->setEnabled(enabled);
}

TDBObjectFactory& TDBObjectView::Factory() const
{
    // Every path to the database goes through here, so a handler run without a logged-on database
    // throws instead of dereferencing null.
    if (!FFactory)
        throw ETabrelayError("TDBObjectView: no database is logged on");
    return *FFactory;
}

TDBDictionary& TDBObjectView::Dictionary() const
{
    return Factory().GetDictionary();
}

void TDBObjectView::SetFactory(TDBObjectFactory& factory)
{
    FFactory = &factory;
    // One executor per binding, used by DropTable and released by Clear.
    FSqlExecutor = TDBObjectFactory::NewSqlExecutor(factory.GetConnection());
    TDBDictionary& dictionary = Dictionary();
    const bool server = dictionary.IsServerDB();
    FSchemaLabel->setVisible(server);
    FSchemaBox->setVisible(server);
    {
        // Without the blocker, each clear and addItem would run SchemaChanged, which would refresh
        // the previous tree against a half-filled list.
        QSignalBlocker quiet(FSchemaBox);
        FSchemaBox->clear();
        if (server) {
            for (const std::string& schema : dictionary.GetSchemas().Items())
                FSchemaBox->addItem(ToQString(schema));
            // A non-blank current schema wins, otherwise the default. If the chosen name is not in
            // the list, findText gives -1, the box shows nothing and GetSchema returns an empty
            // string.
            const std::string chosen =
                Trim(dictionary.CurrentSchema).empty() ? dictionary.GetDefaultSchema() : dictionary.CurrentSchema;
            FSchemaBox->setCurrentIndex(
                FSchemaBox->findText(ToQString(chosen), Qt::MatchExactly | Qt::MatchCaseSensitive));
        }
        FSchemaBox->setEnabled(server);
    }
    // Written back so the dictionary agrees with the box. This is empty for a non-server database,
    // since its box was only cleared.
    dictionary.CurrentSchema = GetSchema();
    // The root starts with the database name; SchemaChanged later relabels it with the schema.
    BuildTree(dictionary.GetDatabaseName());
    Refresh();
    SetActionsEnabled(true);
}

void TDBObjectView::Clear()
{
    {
        QSignalBlocker quiet(FSchemaBox);
        FSchemaBox->clear();
        FSchemaBox->setEnabled(false);
    }
    // Clearing deletes the items, so the folder pointers are nulled; Refresh and SchemaChanged
    // test FTablesNode to know whether a tree exists.
    FTree->clear();
    FTablesNode = nullptr;
    FViewsNode = nullptr;
    SetActionsEnabled(false);
    FSqlExecutor.reset();
    FFactory = nullptr;
}

QTreeWidgetItem* TDBObjectView::NewItem(TNodeKind kind, const QString& text)
{
    // Indexed by TNodeKind, so the order must follow the enum: database, tables, views, table,
    // view.
    static const QStyle::StandardPixmap icons[] = {QStyle::SP_DriveNetIcon, QStyle::SP_DirIcon, QStyle::SP_DirIcon,
                                                   QStyle::SP_FileIcon, QStyle::SP_FileLinkIcon};
    auto* item = new QTreeWidgetItem(QStringList{text});
    item->setData(0, Qt::UserRole, static_cast<int>(kind));
    item->setIcon(0, QApplication::style()->standardIcon(icons[kind]));
    return item;
}

int TDBObjectView::KindOf(const QTreeWidgetItem* item)
{
    // Returns -1 for no item, which matches no kind, so a null item never counts as a table or
    // view.
    return item ? item->data(0, Qt::UserRole).toInt() : -1;
}

void TDBObjectView::BuildTree(const std::string& rootName)
{
    FTree->clear();
    QTreeWidgetItem* root = NewItem(nkDatabase, ToQString(rootName));
    FTablesNode = NewItem(nkTables, "Tables");
    FViewsNode = NewItem(nkViews, "Views");
    root->addChild(FTablesNode);
    root->addChild(FViewsNode);
    FTree->addTopLevelItem(root);
}

void TDBObjectView::FillNode(QTreeWidgetItem* node, TNodeKind kind, const TStringList& names)
{
    // takeChildren only detaches the old items, so qDeleteAll frees them; the new ones are then
    // added in one call.
    qDeleteAll(node->takeChildren());
    QList<QTreeWidgetItem*> items;
    for (const std::string& name : names.Items())
        items << NewItem(kind, ToQString(name));
    node->addChildren(items);
}

void TDBObjectView::Refresh()
{
    // Nothing to fill before BuildTree has made the folders.
    if (!FTablesNode)
        return;
    // The wait cursor lasts until this method returns, even if a dictionary call throws.
    TOverrideCursor wait(Qt::WaitCursor);
    TDBDictionary& dictionary = Dictionary();
    const std::string schema = GetSchema();
    // Both lists are read before either folder is touched, so a failing read leaves the old lists
    // showing.
    const TStringList tables = dictionary.GetTables(schema);
    const TStringList views = dictionary.GetViews(schema);
    FillNode(FTablesNode, nkTable, tables);
    FillNode(FViewsNode, nkView, views);
    FTree->topLevelItem(0)->setExpanded(true);
    FTree->scrollToTop();
}

std::string TDBObjectView::SelectedName(bool viewsToo) const
{
    const QList<QTreeWidgetItem*> selected = FTree->selectedItems();
    if (selected.isEmpty())
        return {};
    // Only the first selected item counts.
    const int kind = KindOf(selected.first());
    if (kind == nkTable || (viewsToo && kind == nkView))
        return ToStdString(selected.first()->text(0));
    return {};
}

std::string TDBObjectView::GetSelectedTable() const
{
    return SelectedName(false);
}

std::string TDBObjectView::GetSelectedObject() const
{
    return SelectedName(true);
}

std::string TDBObjectView::GetSchema() const
{
    return ToStdString(FSchemaBox->currentText());
}

void TDBObjectView::SchemaChanged()
{
    if (!FTablesNode)
        return;
    Dictionary().CurrentSchema = GetSchema();
    // Replaces the database name that BuildTree gave the root.
    FTree->topLevelItem(0)->setText(0, FSchemaBox->currentText());
    Refresh();
}

void TDBObjectView::SelectionChanged()
{
    // Selection changes also come while the tree is torn down; without a factory there is no
    // dictionary to update.
    if (!FFactory)
        return;
    const bool table = !GetSelectedTable().empty();
    actDropTable->setEnabled(table);
    actViewTableStruct->setEnabled(table);
    // Set to a view's name as well, and to an empty string when a folder or the root is selected.
    Dictionary().CurrentTable = GetSelectedObject();
}

void TDBObjectView::CreateTable()
{
    TNewTableCreator preparation(Factory());
    preparation.DefaultFieldType = ConfiguredRunSettings().DefaultFieldType;
    const auto info = preparation.PrepareEmpty();
    const auto creator = preparation.NewCreator();
    // Declared after the description and creator, so the dialog is destroyed before them; it
    // borrows both.
    TCreateTableDlg dialog(FTree->window());
    dialog.SetCreator(*creator);
    dialog.SetDictionary(preparation.Dictionary());
    dialog.ShowTableInfo(*info);
    // Refreshes only when the dialog reports that a table was created.
    if (dialog.ShowModal())
        Refresh();
}

void TDBObjectView::DropTable()
{
    const std::string table = GetSelectedTable();
    if (table.empty()) {
        ShowMessageBox(SelectTableMessage);
        return;
    }
    if (!ConfirmMessageBox("Drop table " + table + "?"))
        return;
    // Uses the schema shown in the box. If the statement throws, the tree is not refreshed.
    FSqlExecutor->ExecuteStatement(Dictionary().GetDropTableSql(GetSchema(), table));
    Refresh();
}

void TDBObjectView::ViewTableStruct()
{
    const std::string table = GetSelectedTable();
    if (table.empty()) {
        ShowMessageBox(SelectTableMessage);
        return;
    }
    TDBDictionary& dictionary = Dictionary();
    const auto info = dictionary.GetTableInfo(GetSchema(), table);
    // Only a creator of the database's kind is needed here; in view-only mode, OK just closes, so
    // no table is created and the result is ignored.
    const auto creator = TDBObjectFactory::NewTableCreator(Factory().GetDBKind());
    TCreateTableDlg dialog(FTree->window());
    dialog.SetViewOnly(true);
    dialog.SetCreator(*creator);
    dialog.SetDictionary(dictionary);
    dialog.ShowTableInfo(*info);
    dialog.ShowModal();
}
