#pragma once

#include <QObject>

#include <memory>
#include <string>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;
class TDBDictionary;
class TDBObjectFactory;
class TStringList;
class TUniSqlExecutor;

// Drives the main window's tree of one database's tables and views, its
// schema label and box, and the tree's context menu (refresh, create, drop,
// view structure, view data). The widgets belong to the main window.
class TDBObjectView : public QObject {
    Q_OBJECT
public:
    TDBObjectView(QTreeWidget* tree, QLabel* schemaLabel, QComboBox* schemaBox, QMenu* popupMenu,
                  QObject* parent = nullptr);
    ~TDBObjectView() override;

    // Binds the view to a logged-on database (borrowed) and fills it.
    void SetFactory(TDBObjectFactory& factory);
    // Empties the schema box and the tree; the menu items are disabled.
    void Clear();
    // Reads the tables and views of the schema again.
    void Refresh();
    // The selected table's name; empty when no table is selected.
    std::string GetSelectedTable() const;
    // The selected table's or view's name; empty when neither is selected.
    std::string GetSelectedObject() const;
    std::string GetSchema() const;

    // The menu's handlers. Each asks to select a table when none is.
    void CreateTable();
    void DropTable();
    void ViewTableStruct();

signals:
    // "View Table Data" or a double-click on a table or view: the owner
    // opens the data of GetSelectedObject.
    void viewTableDataRequested();

private:
    enum TNodeKind { nkDatabase, nkTables, nkViews, nkTable, nkView };

    void SetActionsEnabled(bool enabled);
    TDBObjectFactory& Factory() const;
    TDBDictionary& Dictionary() const;
    void BuildTree(const std::string& rootName);
    static QTreeWidgetItem* NewItem(TNodeKind kind, const QString& text);
    static void FillNode(QTreeWidgetItem* node, TNodeKind kind, const TStringList& names);
    static int KindOf(const QTreeWidgetItem* item);
    std::string SelectedName(bool viewsToo) const;

    void SchemaChanged();
    void SelectionChanged();

    QTreeWidget* FTree;
    QLabel* FSchemaLabel;
    QComboBox* FSchemaBox;
    QMenu* FPopupMenu;
    TDBObjectFactory* FFactory = nullptr;
    std::unique_ptr<TUniSqlExecutor> FSqlExecutor;
    QTreeWidgetItem* FTablesNode = nullptr;
    QTreeWidgetItem* FViewsNode = nullptr;

    QAction* actRefresh;
    QAction* actCreateTable;
    QAction* actDropTable;
    QAction* actViewTableStruct;
    QAction* actViewTableData;
};
