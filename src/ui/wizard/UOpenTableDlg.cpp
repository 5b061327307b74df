/*
 * Builds the source page of a table transfer: labelled schema and table combo boxes, a "Show
 * Views" check box beside the schema, and a sample grid. Each widget gets an object name so
 * packages can find it. Everything sits on a three-column grid whose middle column takes the spare
 * width.
 */
#include "ui/wizard/UOpenTableDlg.h"

#include "ui/wizard/USampleGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

TOpenTableDlg::TOpenTableDlg(QWidget* parent)
    : QWidget(parent), lblSourceSchema(new QLabel("Schema", this)), cbbSourceSchema(new QComboBox(this)),
      chkShowViews(new QCheckBox("Show Views", this)), lblSourceTable(new QLabel("Table", this)),
      cbbSourceTable(new QComboBox(this)), grdData(new TSampleGrid(this))
{
    setObjectName("TOpenTableDlg");
    lblSourceSchema->setObjectName("lblSourceSchema");
    cbbSourceSchema->setObjectName("cbbSourceSchema");
    chkShowViews->setObjectName("chkShowViews");
    lblSourceTable->setObjectName("lblSourceTable");
    cbbSourceTable->setObjectName("cbbSourceTable");
    grdData->setObjectName("grdData");
    // Buddies tie each label to its combo box, so the label names the box for focus and
    // accessibility.
    lblSourceSchema->setBuddy(cbbSourceSchema);
    lblSourceTable->setBuddy(cbbSourceTable);
    grdData->setAccessibleName("Source sample rows");
    // Minimum contents lengths are in characters, which keeps each combo box wide even while it is
    // empty; the table box is the wider of the two.
    cbbSourceSchema->setMinimumContentsLength(20);
    cbbSourceTable->setMinimumContentsLength(30);

    auto* note = new QLabel("Max show 10 records in this grid", this);
    auto* layout = new QGridLayout(this);
    layout->addWidget(lblSourceSchema, 0, 0);
    layout->addWidget(cbbSourceSchema, 0, 1);
    layout->addWidget(chkShowViews, 0, 2);
    layout->addWidget(lblSourceTable, 1, 0);
    // The table box spans columns 1 and 2, under the schema box and the check box.
    layout->addWidget(cbbSourceTable, 1, 1, 1, 2);
    layout->addWidget(note, 2, 0, 1, 3);
    // The grid spans all columns, under the note about its ten-row limit.
    layout->addWidget(grdData, 3, 0, 1, 3);
    layout->setColumnStretch(1, 1);
    // Tab order runs schema, Show Views, table, grid.
    setTabOrder(cbbSourceSchema, chkShowViews);
    setTabOrder(chkShowViews, cbbSourceTable);
    setTabOrder(cbbSourceTable, grdData);
}
