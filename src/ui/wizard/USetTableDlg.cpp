/*
 * Builds the destination page: rows for schema, table (with new and refresh buttons), load type
 * and a hidden update key, above a stretching "Columns Map" group that holds the field map grid.
 * Each control gets an object name, which UI packages use to find it on the form, and each label
 * gets a buddy for keyboard access. No behaviour is wired here; the views register the events.
 */
#include "ui/wizard/USetTableDlg.h"

#include "ui/wizard/UFieldMapGrid.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

TSetTableDlg::TSetTableDlg(QWidget* parent)
    : QWidget(parent), lblDestSchema(new QLabel("Schema", this)), cbbDestSchema(new QComboBox(this)),
      cbbDestTable(new QComboBox(this)), btnNewTable(new QToolButton(this)), btnRefreshTables(new QToolButton(this)),
      cbbLoadType(new QComboBox(this)), lblUpdateKey(new QLabel("Update Key", this)), cbbUpdateKey(new QComboBox(this)),
      FieldMap(new TFieldMapGrid({"Include", "File Column", "Table Field", "Date/Number Format", "NULLIF"}, this))
{
    setObjectName("TSetTableDlg");
    lblDestSchema->setObjectName("lblDestSchema");
    cbbDestSchema->setObjectName("cbbDestSchema");
    cbbDestTable->setObjectName("cbbDestTable");
    // Keeps the table box wide enough for about 30 characters, however short the names in its list
    // are.
    cbbDestTable->setMinimumContentsLength(30);
    btnNewTable->setObjectName("btnNewTable");
    btnNewTable->setText("+");
    btnNewTable->setToolTip("Create New Table");
    // The button's symbol says little on its own, so both tool buttons also carry a tooltip and an
    // accessible name.
    btnNewTable->setAccessibleName("Create New Table");
    btnRefreshTables->setObjectName("btnRefreshTables");
    btnRefreshTables->setText("\u27f3");
    btnRefreshTables->setToolTip("Refresh Tables");
    btnRefreshTables->setAccessibleName("Refresh Tables");
    cbbLoadType->setObjectName("cbbLoadType");
    // The view reads these texts back, trimmed, as the load type, so renaming one changes what the
    // model receives.
    cbbLoadType->addItems({"Append", "Replace", "Update", "Upsert"});
    lblUpdateKey->setObjectName("lblUpdateKey");
    cbbUpdateKey->setObjectName("cbbUpdateKey");
    // Hidden until a load type that uses an update key is chosen; the view shows or hides both
    // together.
    lblUpdateKey->hide();
    cbbUpdateKey->hide();

    auto* lblTable = new QLabel("Table", this);
    auto* lblLoadType = new QLabel("Load Type ", this);
    lblDestSchema->setBuddy(cbbDestSchema);
    lblTable->setBuddy(cbbDestTable);
    lblLoadType->setBuddy(cbbLoadType);
    lblUpdateKey->setBuddy(cbbUpdateKey);

    auto* top = new QGridLayout;
    top->addWidget(lblDestSchema, 0, 0);
    // Spans columns 1 to 3, so the box lines up with the table box plus its two buttons.
    top->addWidget(cbbDestSchema, 0, 1, 1, 3);
    top->addWidget(lblTable, 1, 0);
    top->addWidget(cbbDestTable, 1, 1);
    top->addWidget(btnNewTable, 1, 2);
    top->addWidget(btnRefreshTables, 1, 3);
    top->addWidget(lblLoadType, 2, 0);
    top->addWidget(cbbLoadType, 2, 1, 1, 3);
    top->addWidget(lblUpdateKey, 3, 0);
    top->addWidget(cbbUpdateKey, 3, 1, 1, 3);
    // Only the combo column grows; labels and tool buttons keep their size.
    top->setColumnStretch(1, 1);

    auto* map = new QGroupBox("Columns Map", this);
    auto* mapLayout = new QVBoxLayout(map);
    mapLayout->addWidget(FieldMap);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    // Stretch factor 1 gives the map group all the spare height.
    layout->addWidget(map, 1);
    setTabOrder(cbbDestSchema, cbbDestTable);
    setTabOrder(cbbDestTable, btnNewTable);
    setTabOrder(btnNewTable, btnRefreshTables);
    setTabOrder(btnRefreshTables, cbbLoadType);
    setTabOrder(cbbLoadType, cbbUpdateKey);
    // Tab order runs from top to bottom and ends in the map's table view.
    setTabOrder(cbbUpdateKey, FieldMap->grdFields);
}
