/*
 * Binds the origin's controls first, then looks up the form's sample grid by the name grdData.
 */
#include "ui/UShowDataSourceUIPackage.h"

#include "ui/USampleGrid.h"

void TShowDataSourceUIPackage::Bind(QWidget& form)
{
    FOrigin->Bind(form);
    grdData = Find<TSampleGrid>(form, "grdData");
}
