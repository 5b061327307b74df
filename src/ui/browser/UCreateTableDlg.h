#pragma once

#include "util/UStringList.h"

#include <QDialog>

#include <memory>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTableView;
class TComboBoxDelegate;
class TDBDictionary;
class TEditGridModel;
class TTableCreator;
class TTableInfo;

// Designs a table (columns, types, defaults, flags, indexes) and creates it
// through the table creator of the database's kind. View-only, it shows the
// structure of an existing table.
class TCreateTableDlg : public QDialog {
    Q_OBJECT
public:
    enum TColumnsGridColumn { colFieldName, colDataType, colDefault, colNotNull, colPrimaryKey, colAutoIncrement };
    enum TIndexesGridColumn { colIndexName, colIndexColumns, colIndexType };

    explicit TCreateTableDlg(QWidget* parent = nullptr);
    ~TCreateTableDlg() override;

    void SetViewOnly(bool viewOnly);
    // Before anything else. The creator and the dictionary are borrowed and
    // must outlive the dialog; the creator keeps the Not Null marks set here.
    void SetCreator(TTableCreator& creator);
    void SetDictionary(TDBDictionary& dictionary);
    // One row per name=type entry, without defaults or flags.
    void SetColumnList(const TStringList& list);
    void ShowTableInfo(const TTableInfo& info);
    std::string GetTableName() const;
    // Shown modally; whether a table was created.
    bool ShowModal();
    // What OK does: view-only it closes; otherwise it checks the design,
    // creates the table, tells the outcome with the SQL and, once the table
    // exists, closes.
    void Ok();

private:
    void BuildLayout();
    QWidget* GridPage(QTableView* grid, QPushButton* insert, QPushButton* remove);
    void FitColumns();
    void AddColumnRow(const std::string& name, const std::string& type, const std::string& defaultValue, bool notNull,
                      bool primaryKey, bool autoIncrement);
    // The cleaned name, or when an earlier row has it, its start + "_" + a
    // three-digit counter one above the highest such counter in the grid.
    std::string UniqueFieldName(const std::string& name) const;
    void SelectSchema(const std::string& schema);
    void InsertRow(QTableView* grid, int nameColumn);
    void DeleteRow(QTableView* grid);
    void ColumnsChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void ToggleSqlView();
    void ShowForm();

    bool Validate();
    bool ValidateColumns();
    bool ValidateIndexes();
    // Shows the message with the cell selected; always false.
    bool RefuseCell(QTableView* grid, int row, int column, const std::string& message);
    bool RefuseTableName(const std::string& message);
    std::unique_ptr<TTableInfo> BuildTableInfo() const;
    // Hands the creator the description the grids hold.
    void PrepareCreator();
    void ShowSqlMessage(const std::string& message, const std::string& sql);

    TTableCreator* FCreator = nullptr;
    TDBDictionary* FDictionary = nullptr;
    bool FViewOnly = false;
    bool FCreated = false;
    // The creator borrows the description it builds from.
    std::unique_ptr<TTableInfo> FTableInfo;

    TEditGridModel* FColumns;
    TEditGridModel* FIndexes;
    TComboBoxDelegate* FTypeDelegate;
    TComboBoxDelegate* FIndexTypeDelegate;

    QLabel* lblSchema;
    QComboBox* cbbSchema;
    QLabel* lblTableName;
    QLineEdit* edtTableName;
    QStackedWidget* pnlViews;
    QTabWidget* pgcDesign;
    QWidget* tsColumns;
    QWidget* tsIndexes;
    QTableView* grdColumns;
    QTableView* grdIndexes;
    QPushButton* btnInsertColumn;
    QPushButton* btnDeleteColumn;
    QPushButton* btnInsertIndex;
    QPushButton* btnDeleteIndex;
    QPlainTextEdit* edtSql;
    QPushButton* btnViewSql;
    QPushButton* btnOK;
    QPushButton* btnCancel;
};
