/*
 * Dialog for designing a new table in two grids, columns and indexes, whose design it hands to a
 * table creator to produce SQL and create the table. The creator, set through SetCreator, supplies
 * the types, the name rules and which columns and tabs are shown, and it is used directly wherever
 * rows are added, checked or turned into SQL. SetDictionary supplies the schemas. ShowTableInfo or
 * SetColumnList fill the grids with normalized, unique names. Validate checks them, and
 * PrepareCreator turns them into name=value lists kept in FTableInfo, which the creator points at.
 * OK creates the table and closes only on success.
 */
#include "ui/browser/UCreateTableDlg.h"

#include "db/UDBDictionary.h"
#include "db/UTableCreator.h"
#include "db/UTableInfo.h"
#include "log/UMessageBox.h"
#include "ui/browser/USqlMessageForm.h"
#include "ui/common/UComboBoxDelegate.h"
#include "ui/common/UEditGridModel.h"
#include "ui/common/UQtText.h"
#include "ui/common/USlotGuard.h"
#include "util/UStrUtils.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

namespace {

// Rows are numbered from 1 for the user, so row 0 shows as "1".
std::string RowText(int row)
{
    return std::to_string(row + 1);
}

// Three digits with leading zeros: 7 gives "007", while 1234 stays "1234".
std::string Padded(int counter)
{
    char text[16];
    std::snprintf(text, sizeof text, "%03d", counter);
    return text;
}

// The form in which BuildTableInfo stores each check box in its name=value lists.
std::string FlagText(bool flag)
{
    return flag ? "-1" : "0";
}

// Wide enough for what the cells hold, and for a typical name or type.
void FitGridColumns(QTableView* grid, std::initializer_list<int> minimumWidths)
{
    // Columns are first sized to their contents, then each listed column is widened to its
    // minimum. For example, with {150, 150, 130} a third column 90 wide becomes 130. Columns
    // beyond the list keep their content width.
    grid->resizeColumnsToContents();
    int column = 0;
    for (int minimum : minimumWidths) {
        grid->setColumnWidth(column, std::max(grid->columnWidth(column), minimum));
        ++column;
    }
}

} // namespace

// The three flag columns are passed separately; they are the ones later read and written as
// checks. The tab pages stay null until BuildLayout creates them.
TCreateTableDlg::TCreateTableDlg(QWidget* parent)
    : QDialog(parent),
      FColumns(new TEditGridModel({"Field Name", "Data Type", "Default ", "Not Null", "Primary Key", "Auto Increament"},
                                  {colNotNull, colPrimaryKey, colAutoIncrement}, this)),
      FIndexes(new TEditGridModel({"Index Name", "Columns", "Index Type"}, {}, this)),
      FTypeDelegate(new TComboBoxDelegate(true, this)), FIndexTypeDelegate(new TComboBoxDelegate(false, this)),
      lblSchema(new QLabel("Schema", this)), cbbSchema(new QComboBox(this)),
      lblTableName(new QLabel("Table Name", this)), edtTableName(new QLineEdit(this)),
      pnlViews(new QStackedWidget(this)), pgcDesign(new QTabWidget(this)), tsColumns(nullptr), tsIndexes(nullptr),
      grdColumns(new QTableView(this)), grdIndexes(new QTableView(this)),
      btnInsertColumn(new QPushButton("Insert", this)), btnDeleteColumn(new QPushButton("Delete", this)),
      btnInsertIndex(new QPushButton("Insert", this)), btnDeleteIndex(new QPushButton("Delete", this)),
      edtSql(new QPlainTextEdit(this)), btnViewSql(new QPushButton("View SQL", this)),
      btnOK(new QPushButton("OK", this)), btnCancel(new QPushButton("Cancel", this))
{
    setObjectName("CreateTableDlg");
    setWindowTitle("Create Table");
    // Index types are fixed here; the data type list arrives later from the creator in SetCreator.
    FIndexTypeDelegate->SetItems({"UNIQUE", "NON_UNIQUE"});
    BuildLayout();

    connect(btnInsertColumn, &QPushButton::clicked, this, Guarded([this] { InsertRow(grdColumns, colFieldName); }));
    connect(btnDeleteColumn, &QPushButton::clicked, this, Guarded([this] { DeleteRow(grdColumns); }));
    connect(btnInsertIndex, &QPushButton::clicked, this, Guarded([this] { InsertRow(grdIndexes, colIndexName); }));
    connect(btnDeleteIndex, &QPushButton::clicked, this, Guarded([this] { DeleteRow(grdIndexes); }));
    connect(btnViewSql, &QPushButton::clicked, this, Guarded([this] { ToggleSqlView(); }));
    connect(btnOK, &QPushButton::clicked, this, Guarded([this] { Ok(); }));
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Each change to the column model, including those the dialog makes itself, goes through
    // ColumnsChanged.
    connect(FColumns, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                GuardedCall([&] { ColumnsChanged(topLeft, bottomRight); });
            });
}

// The creator holds a raw pointer to FTableInfo, which dies with this dialog, so the pointer is
// cleared when it is still this dialog's.
TCreateTableDlg::~TCreateTableDlg()
{
    if (FCreator && FCreator->TableInfo() == FTableInfo.get())
        FCreator->SetTableInfo(nullptr);
}

// Puts a grid on a new tab page with its insert and delete buttons stacked to the right.
// Single-cell selection gives Insert and Delete one current row to act on.
QWidget* TCreateTableDlg::GridPage(QTableView* grid, QPushButton* insert, QPushButton* remove)
{
    auto* page = new QWidget(pgcDesign);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(insert);
    buttons->addWidget(remove);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(page);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    // Rows get 10 pixels beyond the font height, so a 16-pixel font gives 26-pixel rows.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 10);
    grid->horizontalHeader()->setStretchLastSection(true);
    return page;
}

void TCreateTableDlg::BuildLayout()
{
    cbbSchema->setObjectName("cbbSchema");
    lblSchema->setBuddy(cbbSchema);
    edtTableName->setObjectName("edtTableName");
    lblTableName->setBuddy(edtTableName);

    grdColumns->setObjectName("grdColumns");
    grdColumns->setAccessibleName("Columns");
    grdColumns->setModel(FColumns);
    // Data type cells are edited through a combo delegate filled by SetCreator; index type cells
    // use one with fixed items.
    grdColumns->setItemDelegateForColumn(colDataType, FTypeDelegate);
    grdIndexes->setObjectName("grdIndexes");
    grdIndexes->setAccessibleName("Indexes");
    grdIndexes->setModel(FIndexes);
    grdIndexes->setItemDelegateForColumn(colIndexType, FIndexTypeDelegate);

    btnInsertColumn->setObjectName("btnInsertColumn");
    btnInsertColumn->setToolTip("Insert Column");
    btnInsertColumn->setAccessibleName("Insert Column");
    btnDeleteColumn->setObjectName("btnDeleteColumn");
    btnDeleteColumn->setToolTip("Delete Column");
    btnDeleteColumn->setAccessibleName("Delete Column");
    btnInsertIndex->setObjectName("btnInsertIndex");
    btnInsertIndex->setToolTip("Insert Index");
    btnInsertIndex->setAccessibleName("Insert Index");
    btnDeleteIndex->setObjectName("btnDeleteIndex");
    btnDeleteIndex->setToolTip("Delete Index");
    btnDeleteIndex->setAccessibleName("Delete Index");

    pgcDesign->setObjectName("pgcDesign");
    tsColumns = GridPage(grdColumns, btnInsertColumn, btnDeleteColumn);
    tsColumns->setObjectName("tsColumns");
    tsIndexes = GridPage(grdIndexes, btnInsertIndex, btnDeleteIndex);
    tsIndexes->setObjectName("tsIndexes");
    pgcDesign->addTab(tsColumns, "Columns");
    pgcDesign->addTab(tsIndexes, "Indexes");

    edtSql->setObjectName("edtSql");
    edtSql->setAccessibleName("SQL");
    edtSql->setReadOnly(true);
    edtSql->setLineWrapMode(QPlainTextEdit::NoWrap);
    edtSql->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The stack shows either the design tabs or the SQL text; ShowForm and ToggleSqlView switch
    // between them.
    pnlViews->setObjectName("pnlViews");
    pnlViews->addWidget(pgcDesign);
    pnlViews->addWidget(edtSql);

    btnViewSql->setObjectName("btnViewSql");
    btnOK->setObjectName("btnOK");
    btnOK->setDefault(true);
    btnCancel->setObjectName("btnCancel");

    auto* names = new QGridLayout;
    names->addWidget(lblSchema, 0, 0);
    names->addWidget(cbbSchema, 0, 1);
    names->addWidget(lblTableName, 0, 2);
    names->addWidget(edtTableName, 0, 3);
    names->setColumnStretch(1, 1);
    names->setColumnStretch(3, 2);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(btnViewSql);
    bottom->addStretch();
    bottom->addWidget(btnOK);
    bottom->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(names);
    layout->addWidget(pnlViews, 1);
    layout->addLayout(bottom);

    setTabOrder(cbbSchema, edtTableName);
    setTabOrder(edtTableName, pgcDesign);
    setTabOrder(pgcDesign, grdColumns);
    setTabOrder(grdColumns, btnInsertColumn);
    setTabOrder(btnInsertColumn, btnDeleteColumn);
    setTabOrder(btnDeleteColumn, grdIndexes);
    setTabOrder(grdIndexes, btnInsertIndex);
    setTabOrder(btnInsertIndex, btnDeleteIndex);
    setTabOrder(btnDeleteIndex, btnViewSql);
    setTabOrder(btnViewSql, btnOK);
    setTabOrder(btnOK, btnCancel);
    // On the still empty grids this applies the minimum widths.
    FitColumns();
    resize(800, 480);
}

// View-only hides the row buttons and makes the grids and the table name read-only; Ok then closes
// without creating anything.
void TCreateTableDlg::SetViewOnly(bool viewOnly)
{
    FViewOnly = viewOnly;
    for (QPushButton* b : {btnInsertColumn, btnDeleteColumn, btnInsertIndex, btnDeleteIndex})
        b->setVisible(!viewOnly);
    FColumns->SetReadOnly(viewOnly);
    FIndexes->SetReadOnly(viewOnly);
    edtTableName->setReadOnly(viewOnly);
    cbbSchema->setEnabled(!viewOnly);
}

// The creator is borrowed, not owned.
void TCreateTableDlg::SetCreator(TTableCreator& creator)
{
    FCreator = &creator;
    // What the user marks here is what the table gets.
    FCreator->SetKeepNotNulls(true);
    QStringList types;
    for (const std::string& type : creator.DataTypes().Items())
        types << ToQString(type);
    FTypeDelegate->SetItems(types);
    // A hidden column still keeps its values, and BuildTableInfo still writes them.
    grdColumns->setColumnHidden(colAutoIncrement, !creator.SupportsAutoIncrement());
    grdColumns->setColumnHidden(colDefault, !creator.SupportsDefaultValue());
    grdColumns->setColumnHidden(colNotNull, !creator.SupportsNotNull());
    pgcDesign->setTabVisible(pgcDesign->indexOf(tsIndexes), creator.SupportsIndexes());
}

// The schema label and list are shown only for a server database, and only then are the
// dictionary's schemas listed.
void TCreateTableDlg::SetDictionary(TDBDictionary& dictionary)
{
    FDictionary = &dictionary;
    const bool server = dictionary.IsServerDB();
    lblSchema->setVisible(server);
    cbbSchema->setVisible(server);
    cbbSchema->clear();
    if (server)
        for (const std::string& schema : dictionary.GetSchemas().Items())
            cbbSchema->addItem(ToQString(schema));
}

// Matches exactly, letter case included. A name that is not listed is added and chosen, while an
// empty unlisted name leaves index -1, so no schema is chosen.
void TCreateTableDlg::SelectSchema(const std::string& schema)
{
    int at = cbbSchema->findText(ToQString(schema), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (at < 0 && !schema.empty()) {
        cbbSchema->addItem(ToQString(schema));
        at = cbbSchema->count() - 1;
    }
    cbbSchema->setCurrentIndex(at);
}

// Returns the name unchanged when no row has it, letter case aside. Otherwise it cuts the name so
// "_NNN" still fits the creator's maximum and numbers on from the highest suffix already used with
// that base. For example, with base "NAME" and an existing row "NAME_002", the counter starts at 2
// and the result is "NAME_003".
std::string TCreateTableDlg::UniqueFieldName(const std::string& name) const
{
    const auto taken = [this](const std::string& candidate) {
        for (int row = 0; row < FColumns->rowCount(); ++row)
            if (SameText(FColumns->Text(row, colFieldName), candidate))
                return true;
        return false;
    };
    if (!taken(name))
        return name;
    // Four characters are kept free for "_" and three digits.
    const std::size_t maximum = static_cast<std::size_t>(FCreator->MaxFieldNameLength());
    const std::string base = CutName(name, maximum > 4 ? maximum - 4 : 0);
    int counter = 0;
    // Only suffixes of exactly three digits count, because the length must be the base plus 4.
    for (int row = 0; row < FColumns->rowCount(); ++row) {
        const std::string existing = FColumns->Text(row, colFieldName);
        if (existing.size() == base.size() + 4 && StartsText(base + "_", existing) &&
            IsDigits(existing.substr(base.size() + 1)))
            counter = std::max(counter, std::stoi(existing.substr(base.size() + 1)));
    }
    std::string candidate;
    // Each candidate is checked again, since a row with a different suffix pattern may already
    // hold it.
    do
        candidate = base + "_" + Padded(++counter);
    while (taken(candidate));
    return candidate;
}

// Rows are appended. The creator normalizes the name before it is made unique, and an empty or
// blank type takes the creator's default type.
void TCreateTableDlg::AddColumnRow(const std::string& name, const std::string& type, const std::string& defaultValue,
                                   bool notNull, bool primaryKey, bool autoIncrement)
{
    const std::string cleaned = UniqueFieldName(FCreator->NormalizeFieldName(name));
    const int row = FColumns->InsertRow(-1);
    FColumns->SetText(row, colFieldName, cleaned);
    FColumns->SetText(row, colDataType, Trim(type).empty() ? FCreator->DefaultType() : type);
    FColumns->SetText(row, colDefault, defaultValue);
    FColumns->SetChecked(row, colNotNull, notNull);
    FColumns->SetChecked(row, colPrimaryKey, primaryKey);
    FColumns->SetChecked(row, colAutoIncrement, autoIncrement);
}

void TCreateTableDlg::FitColumns()
{
    FitGridColumns(grdColumns, {150, 150, 130});
    FitGridColumns(grdIndexes, {180, 220, 120});
}

// Loads an existing design. Each flag is read from its name=value list through StrToBoolDef, with
// false as the fallback.
void TCreateTableDlg::ShowTableInfo(const TTableInfo& info)
{
    SelectSchema(info.SchemaName);
    edtTableName->setText(ToQString(FCreator->NormalizeTableName(info.TableName)));
    const auto flag = [](const TStringList& flags, const std::string& column) {
        return StrToBoolDef(flags.Values(column), false);
    };
    // The lists are looked up by the column name as given, while the row shows the normalized,
    // unique name.
    FColumns->Clear();
    for (const std::string& column : info.ColumnNames.Items())
        AddColumnRow(column, info.ColumnTypes.Values(column), info.DefaultValues.Values(column),
                     flag(info.NotNulls, column), flag(info.PrimaryKeys, column), flag(info.AutoIncrements, column));
    FIndexes->Clear();
    // Each index entry is "name=columns". The columns text is normalized by the creator, and the
    // type is looked up by the index name.
    for (int i = 0; i < info.IndexColumns.Count(); ++i) {
        const std::string index = info.IndexColumns.Names(i);
        const int row = FIndexes->InsertRow(-1);
        FIndexes->SetText(row, colIndexName, index);
        FIndexes->SetText(row, colIndexColumns, FCreator->NormalizeName(info.IndexColumns.ValueFromIndex(i)));
        FIndexes->SetText(row, colIndexType, info.IndexTypes.Values(index));
    }
    FitColumns();
}

// An entry "name=type" fills both cells, while a plain entry leaves the type empty so AddColumnRow
// takes the default. For example, "ID=INTEGER" and "NOTE" give the rows ID/INTEGER and NOTE with
// the default type.
void TCreateTableDlg::SetColumnList(const TStringList& list)
{
    FColumns->Clear();
    for (int i = 0; i < list.Count(); ++i) {
        const bool pair = list[i].find('=') != std::string::npos;
        AddColumnRow(pair ? list.Names(i) : list[i], pair ? list.ValueFromIndex(i) : std::string(), {}, false, false,
                     false);
    }
    FitColumns();
}

std::string TCreateTableDlg::GetTableName() const
{
    return Trim(ToStdString(edtTableName->text()));
}

// True only when OK created the table. In view-only mode OK accepts without creating anything, so
// this returns false.
bool TCreateTableDlg::ShowModal()
{
    return exec() == QDialog::Accepted && FCreated;
}

// Inserts after the current row, or appends when no row is current. A new column row takes the
// creator's default type, and a new index row takes NON_UNIQUE. Both grids hold a TEditGridModel,
// set in BuildLayout.
void TCreateTableDlg::InsertRow(QTableView* grid, int nameColumn)
{
    auto* model = static_cast<TEditGridModel*>(grid->model());
    const int current = grid->currentIndex().row();
    const int row = model->InsertRow(current < 0 ? -1 : current + 1);
    if (model == FColumns)
        FColumns->SetText(row, colDataType, FCreator ? FCreator->DefaultType() : std::string());
    else
        FIndexes->SetText(row, colIndexType, "NON_UNIQUE");
    // Typing starts editing the name.
    grid->setCurrentIndex(model->index(row, nameColumn));
    grid->setFocus();
}

void TCreateTableDlg::DeleteRow(QTableView* grid)
{
    static_cast<TEditGridModel*>(grid->model())->RemoveRow(grid->currentIndex().row());
}

void TCreateTableDlg::ColumnsChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    // Only changes whose column range covers Not Null matter; an edit of the name column alone
    // returns here.
    if (topLeft.column() > colNotNull || bottomRight.column() < colNotNull)
        return;
    // A column that may hold NULL can be neither key nor counter.
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
        if (!FColumns->Checked(row, colNotNull)) {
            FColumns->SetChecked(row, colPrimaryKey, false);
            FColumns->SetChecked(row, colAutoIncrement, false);
        }
}

void TCreateTableDlg::ShowForm()
{
    pnlViews->setCurrentWidget(pgcDesign);
    btnViewSql->setText("View SQL");
}

// Switches between the grids and the SQL. Before showing the SQL it rebuilds the table info, so
// the text follows the current grids; nothing is validated on this path.
void TCreateTableDlg::ToggleSqlView()
{
    if (pnlViews->currentWidget() == edtSql) {
        ShowForm();
        return;
    }
    PrepareCreator();
    edtSql->setPlainText(ToDisplayText(FCreator->GetSql()));
    pnlViews->setCurrentWidget(edtSql);
    btnViewSql->setText("View Form");
}

bool TCreateTableDlg::RefuseTableName(const std::string& message)
{
    edtTableName->setFocus();
    edtTableName->selectAll();
    ShowMessageBox(message);
    return false;
}

// Switches back from the SQL view, brings the grid's tab forward, puts the cursor on the cell and
// shows the message. It returns false so that callers can return it directly.
bool TCreateTableDlg::RefuseCell(QTableView* grid, int row, int column, const std::string& message)
{
    ShowForm();
    pgcDesign->setCurrentWidget(grid == grdColumns ? tsColumns : tsIndexes);
    grid->setCurrentIndex(grid->model()->index(row, column));
    grid->setFocus();
    ShowMessageBox(message);
    return false;
}

// The checks run in order: table name given, the creator's table name rule, at least one column,
// then the columns, then the indexes. The first failure stops the rest.
bool TCreateTableDlg::Validate()
{
    const std::string table = GetTableName();
    if (table.empty())
        return RefuseTableName("Please input Table Name");
    if (const std::string message = FCreator->CheckTableName(table); !message.empty())
        return RefuseTableName(message);
    if (FColumns->rowCount() == 0)
        return RefuseCell(grdColumns, 0, colFieldName, "No Field, Please add");
    return ValidateColumns() && ValidateIndexes();
}

bool TCreateTableDlg::ValidateColumns()
{
    // Per row: name given, the creator's name rule, type given, no large-object key, then no
    // earlier row with the same name.
    for (int row = 0; row < FColumns->rowCount(); ++row) {
        const std::string name = Trim(FColumns->Text(row, colFieldName));
        if (name.empty())
            return RefuseCell(grdColumns, row, colFieldName, "Please input Field Name, Row: " + RowText(row));
        if (const std::string message = FCreator->CheckFieldName(name); !message.empty())
            return RefuseCell(grdColumns, row, colFieldName, message + " Row: " + RowText(row));
        const std::string type = Trim(FColumns->Text(row, colDataType));
        if (type.empty())
            return RefuseCell(grdColumns, row, colDataType, "Please select Data Type, Row: " + RowText(row));
        // A large-object type cannot be a key. The mark is removed before the message, so that row
        // no longer fails on this point.
        if (FCreator->LobTypes().IndexOf(type) >= 0 && FColumns->Checked(row, colPrimaryKey)) {
            FColumns->SetChecked(row, colPrimaryKey, false);
            return RefuseCell(grdColumns, row, colPrimaryKey, "can not set primary key to data type " + type);
        }
        // Names are looked up without regard to case further on: "ID" and
        // "id" would share their flags.
        for (int earlier = 0; earlier < row; ++earlier)
            if (SameText(Trim(FColumns->Text(earlier, colFieldName)), name))
                return RefuseCell(grdColumns, row, colFieldName,
                                  "Duplicate column name \"" + name + "\" at row " + RowText(earlier) + " and row " +
                                      RowText(row));
    }
    return true;
}

bool TCreateTableDlg::ValidateIndexes()
{
    for (int row = 0; row < FIndexes->rowCount(); ++row) {
        // Index rows are checked like column rows: name given, the creator's rule, columns given,
        // and a name unique among earlier rows.
        const std::string name = Trim(FIndexes->Text(row, colIndexName));
        if (name.empty())
            return RefuseCell(grdIndexes, row, colIndexName, "Please input Index Name, Row: " + RowText(row));
        if (const std::string message = FCreator->CheckIndexName(name); !message.empty())
            return RefuseCell(grdIndexes, row, colIndexName, message + " Row: " + RowText(row));
        if (Trim(FIndexes->Text(row, colIndexColumns)).empty())
            return RefuseCell(grdIndexes, row, colIndexColumns, "Please input Columns, Row: " + RowText(row));
        for (int earlier = 0; earlier < row; ++earlier)
            if (SameText(Trim(FIndexes->Text(earlier, colIndexName)), name))
                return RefuseCell(grdIndexes, row, colIndexName,
                                  "Duplicate index name \"" + name + "\" at row " + RowText(earlier) + " and row " +
                                      RowText(row));
    }
    return true;
}

// Each row adds its name to ColumnNames and a name=value entry to each per-column list. For
// example, a row ID, INTEGER, not null and key with no default gives "ID=INTEGER", "ID=", "ID=-1",
// "ID=-1" and "ID=0".
std::unique_ptr<TTableInfo> TCreateTableDlg::BuildTableInfo() const
{
    auto info = std::make_unique<TTableInfo>();
    info->SchemaName = Trim(ToStdString(cbbSchema->currentText()));
    info->TableName = GetTableName();
    for (int row = 0; row < FColumns->rowCount(); ++row) {
        const std::string name = Trim(FColumns->Text(row, colFieldName));
        info->ColumnNames.Add(name);
        info->ColumnTypes.Add(name + "=" + Trim(FColumns->Text(row, colDataType)));
        info->DefaultValues.Add(name + "=" + Trim(FColumns->Text(row, colDefault)));
        info->NotNulls.Add(name + "=" + FlagText(FColumns->Checked(row, colNotNull)));
        info->PrimaryKeys.Add(name + "=" + FlagText(FColumns->Checked(row, colPrimaryKey)));
        info->AutoIncrements.Add(name + "=" + FlagText(FColumns->Checked(row, colAutoIncrement)));
    }
    for (int row = 0; row < FIndexes->rowCount(); ++row) {
        const std::string name = Trim(FIndexes->Text(row, colIndexName));
        info->IndexColumns.Add(name + "=" + FIndexes->Text(row, colIndexColumns));
        info->IndexTypes.Add(name + "=" + FIndexes->Text(row, colIndexType));
    }
    return info;
}

// The new info replaces the one the creator pointed at, so the creator has to be pointed at it
// again after every rebuild.
void TCreateTableDlg::PrepareCreator()
{
    FTableInfo = BuildTableInfo();
    FCreator->SetTableInfo(FTableInfo.get());
}

// View-only just closes. Otherwise a failed check keeps the dialog open. Then creation is tried,
// and an exception counts as a failure whose text is added to the message. The SQL is shown either
// way, and the dialog closes only on success.
void TCreateTableDlg::Ok()
{
    if (FViewOnly) {
        accept();
        return;
    }
    if (!Validate())
        return;
    PrepareCreator();
    std::string failure;
    try {
        FCreated = FCreator->CreateTable();
    } catch (const std::exception& e) {
        FCreated = false;
        // The line break puts the exception text on a line of its own under the failure message.
        failure = std::string("\r\n") + e.what();
    }
    ShowSqlMessage(FCreated ? "Table created." : "Table create failed." + failure, FCreator->GetSql());
    if (FCreated)
        accept();
}

void TCreateTableDlg::ShowSqlMessage(const std::string& message, const std::string& sql)
{
    // Not a nested modal loop: the message outlives this dialog, which
    // closes once the table exists.
    auto* form = new TSqlMessageForm(parentWidget());
    // The form deletes itself when closed. Its parent is this dialog's parent, so it stays after
    // this dialog closes.
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->setWindowModality(Qt::ApplicationModal);
    form->SetMessage(message, sql);
    form->show();
}
