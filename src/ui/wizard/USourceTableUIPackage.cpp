/*
 * Looks up the source table label and box on the form by object name.
 */
#include "ui/wizard/USourceTableUIPackage.h"

#include <QComboBox>
#include <QLabel>

void TSourceTableUIPackage::Bind(QWidget& form)
{
    lblSourceTable = Find<QLabel>(form, "lblSourceTable");
    cbbSourceTable = Find<QComboBox>(form, "cbbSourceTable");
}
