/*
 * Binds the Convert Rows controls by the object names the summary page gives them, so both sides
 * must keep the same names.
 */
#include "ui/wizard/URowsSelectUIPackage.h"

#include <QComboBox>
#include <QLabel>
#include <QSpinBox>

void TRowsSelectUIPackage::Bind(QWidget& form)
{
    cbbConvertRows = Find<QComboBox>(form, "cbbConvertRows");
    edtConvertRows = Find<QSpinBox>(form, "edtConvertRows");
    edtSkipRows = Find<QSpinBox>(form, "edtSkipRows");
    lblSkipRows = Find<QLabel>(form, "lblSkipRows");
}
