/*
 * Looks up the item map grid and its two selection buttons in the form by object name.
 */
#include "ui/UItemMapUIPackage.h"

#include <QAbstractButton>
#include <QTableView>

void TItemMapUIPackage::Bind(QWidget& form)
{
    grdTables = Find<QTableView>(form, "grdTables");
    btnSelectAll = Find<QAbstractButton>(form, "btnSelectAll");
    btnSelectNone = Find<QAbstractButton>(form, "btnSelectNone");
}
