/*
 * Builds the field map grid in code: a table view over an edit-grid model, combo delegates on the
 * field and format columns, and the two selection buttons below. Every part is named or placed so
 * that a field map package can find it.
 */
#include "ui/wizard/UFieldMapGrid.h"

#include "ui/common/UComboBoxDelegate.h"
#include "ui/common/UEditGridModel.h"
#include "ui/wizard/UFieldMapUIPackage.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
using TGrid = TFieldMapUIPackage;
} // namespace

TFieldMapGrid::TFieldMapGrid(const QStringList& headers, QWidget* parent)
    : QWidget(parent), grdFields(new QTableView(this)), Fields(new TEditGridModel(headers, {TGrid::colInclude}, this)),
      FieldChoices(new TComboBoxDelegate(false, this)), FormatChoices(new TComboBoxDelegate(true, this)),
      btnSelectAll(new QPushButton("Select All", this)), btnSelectNone(new QPushButton("Select None", this))
{
    // These object names matter: TFieldMapUIPackage::Bind finds the view and buttons by name, and
    // reaches the model and delegates through the view.
    grdFields->setObjectName("grdFields");
    grdFields->setAccessibleName("Columns map");
    grdFields->setModel(Fields);
    // The delegates sit on the columns from which TFieldMapUIPackage::Bind reads them back.
    grdFields->setItemDelegateForColumn(TGrid::colTableField, FieldChoices);
    grdFields->setItemDelegateForColumn(TGrid::colFormat, FormatChoices);
    // The NULL marker column stays in the model but is not shown in this grid.
    grdFields->setColumnHidden(TGrid::colNullIf, true);
    grdFields->setColumnWidth(TGrid::colSourceName, 180);
    grdFields->setColumnWidth(TGrid::colTableField, 180);
    grdFields->setColumnWidth(TGrid::colFormat, 200);
    grdFields->setEditTriggers(QAbstractItemView::AllEditTriggers);
    // Row height is the font height plus 8 pixels, for example 16 + 8 = 24.
    grdFields->verticalHeader()->setDefaultSectionSize(grdFields->fontMetrics().height() + 8);
    btnSelectAll->setObjectName("btnSelectAll");
    btnSelectNone->setObjectName("btnSelectNone");

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnSelectAll);
    buttons->addWidget(btnSelectNone);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grdFields);
    layout->addLayout(buttons);
    setTabOrder(grdFields, btnSelectAll);
    setTabOrder(btnSelectAll, btnSelectNone);
}
