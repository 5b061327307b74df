/*
 * Looks up the source schema label, the schema box and the "Show Views" check box on the form by
 * object name.
 */
#include "ui/wizard/USourceSchemaUIPackage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

void TSourceSchemaUIPackage::Bind(QWidget& form)
{
    lblSourceSchema = Find<QLabel>(form, "lblSourceSchema");
    cbbSourceSchema = Find<QComboBox>(form, "cbbSourceSchema");
    chkShowViews = Find<QCheckBox>(form, "chkShowViews");
}
