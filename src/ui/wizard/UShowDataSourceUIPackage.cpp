/*
 * Binds the origin's controls first, then looks up the sample grid.
 */
#include "ui/wizard/UShowDataSourceUIPackage.h"

#include "ui/wizard/USampleGrid.h"

void TShowDataSourceUIPackage::Bind(QWidget& form)
{
    FOrigin->Bind(form);
    grdData = Find<TSampleGrid>(form, "grdData");
}
