/*
 * Builds the schema transfer map page in code: a table view over an item map model, button
 * delegates on the source and rows columns, and a combo delegate on the destination column. The
 * selection buttons below start hidden, as do the include, result and rows columns.
 */
#include "ui/wizard/UItemMapDlg.h"

#include "ui/common/UComboBoxDelegate.h"
#include "ui/wizard/UButtonColumnDelegate.h"
#include "ui/wizard/UItemMapGridModel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using TGrid = TItemMapGridModel;

TItemMapDlg::TItemMapDlg(QWidget* parent)
    : QWidget(parent), grdTables(new QTableView(this)), DestChoices(new TComboBoxDelegate(false, this)),
      SourceButtons(new TButtonColumnDelegate(this)), RowsButtons(new TButtonColumnDelegate(this)),
      btnSelectAll(new QPushButton("Select All", this)), btnSelectNone(new QPushButton("Select None", this))
{
    // The model is made after the delegates because it takes the destination combo delegate, whose
    // item list it reads and extends.
    Items = new TItemMapGridModel(*DestChoices, this);
    setObjectName("TItemMapDlg");
    grdTables->setObjectName("grdTables");
    grdTables->setAccessibleName("Table map");
    grdTables->setModel(Items);
    // The model marks the source and rows columns read-only, so these delegates sit on columns
    // whose text the model does not let the user edit.
    grdTables->setItemDelegateForColumn(TGrid::colSource, SourceButtons);
    grdTables->setItemDelegateForColumn(TGrid::colDest, DestChoices);
    grdTables->setItemDelegateForColumn(TGrid::colRows, RowsButtons);
    grdTables->setEditTriggers(QAbstractItemView::AllEditTriggers);
    // Selection covers one whole row at a time, so each table entry is picked as a unit.
    grdTables->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdTables->setSelectionMode(QAbstractItemView::SingleSelection);
    grdTables->setColumnWidth(TGrid::colSource, 220);
    grdTables->setColumnWidth(TGrid::colDest, 220);
    grdTables->setColumnWidth(TGrid::colFields, 50);
    grdTables->setColumnWidth(TGrid::colRows, 100);
    // Row height is the font height plus 10 pixels, for example 16 + 10 = 26.
    grdTables->verticalHeader()->setDefaultSectionSize(grdTables->fontMetrics().height() + 10);
    // Every listed table is converted; the outcome columns show once a run fills them.
    for (int column : {TGrid::colInclude, TGrid::colResult, TGrid::colRows})
        grdTables->setColumnHidden(column, true);
    btnSelectAll->setObjectName("btnSelectAll");
    btnSelectNone->setObjectName("btnSelectNone");
    // The buttons are hidden along with the include column: since every table is converted, there
    // is nothing to select.
    btnSelectAll->hide();
    btnSelectNone->hide();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnSelectAll);
    buttons->addWidget(btnSelectNone);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grdTables, 1);
    layout->addLayout(buttons);
}
