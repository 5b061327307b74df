/*
 * Builds the source schema page: the schema combo, "Show Views", the table grid and the two
 * selection buttons. The grid shows a TEditGridModel whose columns "Include" and "Table" are in
 * the order of TTablesColumn, so the controller addresses cells by colInclude and colTable;
 * colInclude goes to the model in its second list.
 */
#include "ui/wizard/USelectSourceDBSchemaDlg.h"

#include "ui/common/UEditGridModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TSelectSourceDBSchemaDlg::TSelectSourceDBSchemaDlg(QWidget* parent)
    : QWidget(parent), lblSourceSchema(new QLabel("Schema", this)), cbbSourceSchema(new QComboBox(this)),
      chkShowViews(new QCheckBox("Show Views", this)), grdTableList(new QTableView(this)),
      Tables(new TEditGridModel({"Include", "Table"}, {colInclude}, this)),
      btnSelectAll(new QPushButton("Select All", this)), btnSelectNone(new QPushButton("Select None", this))
{
    setObjectName("TSelectSourceDBSchemaDlg");
    lblSourceSchema->setObjectName("lblSourceSchema");
    lblSourceSchema->setBuddy(cbbSourceSchema);
    cbbSourceSchema->setObjectName("cbbSourceSchema");
    cbbSourceSchema->setMinimumContentsLength(30);
    chkShowViews->setObjectName("chkShowViews");
    // Table names come from the controller and cannot be edited in the grid.
    Tables->SetReadOnlyColumn(colTable);
    grdTableList->setObjectName("grdTableList");
    grdTableList->setAccessibleName("Source tables");
    grdTableList->setModel(Tables);
    // The name column stretches to the grid's width; the controller sizes the Include column to
    // its contents.
    grdTableList->horizontalHeader()->setStretchLastSection(true);
    grdTableList->verticalHeader()->setDefaultSectionSize(grdTableList->fontMetrics().height() + 8);
    btnSelectAll->setObjectName("btnSelectAll");
    btnSelectNone->setObjectName("btnSelectNone");

    auto* top = new QGridLayout;
    top->addWidget(lblSourceSchema, 0, 0);
    top->addWidget(cbbSourceSchema, 0, 1);
    top->addWidget(chkShowViews, 0, 2);
    top->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnSelectAll);
    buttons->addWidget(btnSelectNone);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grdTableList, 1);
    layout->addLayout(buttons);
    setTabOrder(cbbSourceSchema, chkShowViews);
    setTabOrder(chkShowViews, grdTableList);
    setTabOrder(grdTableList, btnSelectAll);
    setTabOrder(btnSelectAll, btnSelectNone);
}
