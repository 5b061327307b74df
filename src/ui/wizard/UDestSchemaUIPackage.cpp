/*
 * Binds the schema label and combo box to the form's children of those object names.
 */
#include "ui/wizard/UDestSchemaUIPackage.h"

#include <QComboBox>
#include <QLabel>

void TDestSchemaUIPackage::Bind(QWidget& form)
{
    lblDestSchema = Find<QLabel>(form, "lblDestSchema");
    cbbDestSchema = Find<QComboBox>(form, "cbbDestSchema");
}
