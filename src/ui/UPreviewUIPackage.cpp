#include "ui/UPreviewUIPackage.h"

#include "ui/USampleGrid.h"

// Finds the preview sample grid by object name.
void TPreviewUIPackage::Bind(QWidget& form)
{
    grdPreview = Find<TSampleGrid>(form, "grdPreview");
}
