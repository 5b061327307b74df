/*
 * Binds the schema controls, then the table controls, on one form.
 */
#include "ui/wizard/UTableDestUIPackage.h"

void TTableDestUIPackage::Bind(QWidget& form)
{
    Schema.Bind(form);
    Table.Bind(form);
}
