#include "ui/wizard/UTableSourceUIPackage.h"

// Both parts bind their controls from the same form.
void TTableSourceUIPackage::Bind(QWidget& form)
{
    Schema.Bind(form);
    Table.Bind(form);
}
