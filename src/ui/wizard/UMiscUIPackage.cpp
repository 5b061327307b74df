/*
 * Binds the errors-to-allow spin box, the log file edit and its chooser button by object name.
 */
#include "ui/wizard/UMiscUIPackage.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QSpinBox>

void TMiscUIPackage::Bind(QWidget& form)
{
    edtErrorsToAllow = Find<QSpinBox>(form, "edtErrorsToAllow");
    edtLogFile = Find<QLineEdit>(form, "edtLogFile");
    btnLogFile = Find<QAbstractButton>(form, "btnLogFile");
}
