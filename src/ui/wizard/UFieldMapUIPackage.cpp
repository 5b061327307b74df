/*
 * Binds the field map controls of a form. The model and the two delegates are not looked up by
 * name; they are taken from grdFields itself.
 */
#include "ui/wizard/UFieldMapUIPackage.h"

#include "ui/common/UComboBoxDelegate.h"
#include "ui/common/UEditGridModel.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QTableView>

void TFieldMapUIPackage::Bind(QWidget& form)
{
    cbMapColumns = Find<QCheckBox>(form, "cbMapColumns");
    grdFields = Find<QTableView>(form, "grdFields");
    Fields = As<TEditGridModel>(grdFields->model());
    // The delegates are read from the same enum columns that TFieldMapGrid installs them on, so
    // the enum and the grid's setup must agree.
    FieldChoices = As<TComboBoxDelegate>(grdFields->itemDelegateForColumn(colTableField));
    FormatChoices = As<TComboBoxDelegate>(grdFields->itemDelegateForColumn(colFormat));
    btnSelectAll = Find<QAbstractButton>(form, "btnSelectAll");
    btnSelectNone = Find<QAbstractButton>(form, "btnSelectNone");
}
