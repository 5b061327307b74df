/*
 * Builds the widgets and layout of the destination-table page and connects no signals, leaving the
 * behaviour to the controller that reads and writes these public members. The columns-map grid
 * edits a TEditGridModel through two combo-box delegates, one for the table field and one for the
 * format.
 */
#include "ui/USetTableDlg.h"

#include "ui/UComboBoxDelegate.h"
#include "ui/UEditGridModel.h"
#include "ui/UFieldMapUIPackage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace {
using TGrid = TFieldMapUIPackage;
} // namespace

TSetTableDlg::TSetTableDlg(QWidget* parent)
    : QWidget(parent), lblDestSchema(new QLabel("Schema", this)), cbbDestSchema(new QComboBox(this)),
      cbbDestTable(new QComboBox(this)), btnNewTable(new QToolButton(this)), btnRefreshTables(new QToolButton(this)),
      cbbLoadType(new QComboBox(this)), lblUpdateKey(new QLabel("Update Key", this)), cbbUpdateKey(new QComboBox(this)),
      grdFields(new QTableView(this)),
      Fields(new TEditGridModel({"Include", "File Column", "Table Field", "Date/Number Format", "NULLIF"},
                                {TGrid::colInclude}, this)),
      FieldChoices(new TComboBoxDelegate(false, this)), FormatChoices(new TComboBoxDelegate(true, this)),
      btnSelectAll(new QPushButton("Select All", this)), btnSelectNone(new QPushButton("Select None", this))
{
    setObjectName("TSetTableDlg");
    lblDestSchema->setObjectName("lblDestSchema");
    cbbDestSchema->setObjectName("cbbDestSchema");
    cbbDestTable->setObjectName("cbbDestTable");
    cbbDestTable->setMinimumContentsLength(30);
    btnNewTable->setObjectName("btnNewTable");
    btnNewTable->setText("+");
    btnNewTable->setToolTip("Create New Table");
    btnNewTable->setAccessibleName("Create New Table");
    btnRefreshTables->setObjectName("btnRefreshTables");
    btnRefreshTables->setText("\u27f3");
    btnRefreshTables->setToolTip("Refresh Tables");
    btnRefreshTables->setAccessibleName("Refresh Tables");
    cbbLoadType->setObjectName("cbbLoadType");
    // These texts are passed to TDestTableOptions and stored as the import mode, so renaming one
    // changes the saved values.
    cbbLoadType->addItems({"Append", "Replace", "Update", "Upsert"});
    lblUpdateKey->setObjectName("lblUpdateKey");
    cbbUpdateKey->setObjectName("cbbUpdateKey");
    // Hidden at first; the controller shows the pair only when the chosen load type uses an update
    // key.
    lblUpdateKey->hide();
    cbbUpdateKey->hide();
    grdFields->setObjectName("grdFields");
    grdFields->setAccessibleName("Columns map");
    grdFields->setModel(Fields);
    grdFields->setItemDelegateForColumn(TGrid::colTableField, FieldChoices);
    grdFields->setItemDelegateForColumn(TGrid::colFormat, FormatChoices);
    // The NULLIF column stays in the model and is filled by the controller, but it is hidden from
    // the user.
    grdFields->setColumnHidden(TGrid::colNullIf, true);
    grdFields->setColumnWidth(TGrid::colSourceName, 180);
    grdFields->setColumnWidth(TGrid::colTableField, 180);
    grdFields->setColumnWidth(TGrid::colFormat, 200);
    // Any trigger, including a single click or a typed key, opens the editor, so the combo
    // delegates open without a double click.
    grdFields->setEditTriggers(QAbstractItemView::AllEditTriggers);
    // Row height is the font's line height plus 8 pixels, e.g. a 16-pixel font gives 24-pixel
    // rows.
    grdFields->verticalHeader()->setDefaultSectionSize(grdFields->fontMetrics().height() + 8);
    btnSelectAll->setObjectName("btnSelectAll");
    btnSelectNone->setObjectName("btnSelectNone");

    auto* lblTable = new QLabel("Table", this);
    auto* lblLoadType = new QLabel("Load Type ", this);
    lblDestSchema->setBuddy(cbbDestSchema);
    lblTable->setBuddy(cbbDestTable);
    lblLoadType->setBuddy(cbbLoadType);
    lblUpdateKey->setBuddy(cbbUpdateKey);

    // Column 1 takes all the spare width. The table row splits columns 1 to 3 into the box and the
    // two tool buttons, and the other rows span all three.
    auto* top = new QGridLayout;
    top->addWidget(lblDestSchema, 0, 0);
    top->addWidget(cbbDestSchema, 0, 1, 1, 3);
    top->addWidget(lblTable, 1, 0);
    top->addWidget(cbbDestTable, 1, 1);
    top->addWidget(btnNewTable, 1, 2);
    top->addWidget(btnRefreshTables, 1, 3);
    top->addWidget(lblLoadType, 2, 0);
    top->addWidget(cbbLoadType, 2, 1, 1, 3);
    top->addWidget(lblUpdateKey, 3, 0);
    top->addWidget(cbbUpdateKey, 3, 1, 1, 3);
    top->setColumnStretch(1, 1);

    auto* map = new QGroupBox("Columns Map", this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnSelectAll);
    buttons->addWidget(btnSelectNone);
    auto* mapLayout = new QVBoxLayout(map);
    mapLayout->addWidget(grdFields);
    mapLayout->addLayout(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    // Stretch 1 gives the columns map all the extra height, while the top grid keeps its natural
    // size.
    layout->addWidget(map, 1);
    // Tab order runs from top to bottom through the layout; widgets that are hidden are skipped.
    setTabOrder(cbbDestSchema, cbbDestTable);
    setTabOrder(cbbDestTable, btnNewTable);
    setTabOrder(btnNewTable, btnRefreshTables);
    setTabOrder(btnRefreshTables, cbbLoadType);
    setTabOrder(cbbLoadType, cbbUpdateKey);
    setTabOrder(cbbUpdateKey, grdFields);
    setTabOrder(grdFields, btnSelectAll);
    setTabOrder(btnSelectAll, btnSelectNone);
}
