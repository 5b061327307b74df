/*
 * Binds the preview package to the summary page's grid by its object name.
 */
#include "ui/wizard/UPreviewUIPackage.h"

#include "ui/wizard/USampleGrid.h"

void TPreviewUIPackage::Bind(QWidget& form)
{
    grdPreview = Find<TSampleGrid>(form, "grdPreview");
}
