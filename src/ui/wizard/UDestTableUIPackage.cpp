/*
 * Binds the six destination-table controls to the form's children of the same object names, one
 * lookup per control, so the form's names must match these strings.
 */
#include "ui/wizard/UDestTableUIPackage.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>

void TDestTableUIPackage::Bind(QWidget& form)
{
    cbbDestTable = Find<QComboBox>(form, "cbbDestTable");
    btnNewTable = Find<QAbstractButton>(form, "btnNewTable");
    btnRefreshTables = Find<QAbstractButton>(form, "btnRefreshTables");
    cbbLoadType = Find<QComboBox>(form, "cbbLoadType");
    lblUpdateKey = Find<QLabel>(form, "lblUpdateKey");
    cbbUpdateKey = Find<QComboBox>(form, "cbbUpdateKey");
}
