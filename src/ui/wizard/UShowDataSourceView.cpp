/*
 * Fills or empties the sample grid, or does nothing when the package holds no grid and grdData is
 * null.
 */
#include "ui/wizard/UShowDataSourceView.h"

#include "ui/wizard/USampleGrid.h"
#include "ui/wizard/UShowDataSourceUIPackage.h"

void TShowDataSourceView::ShowSample(const TStringList& columns, const TSampleRows& rows)
{
    if (FPackage.grdData)
        FPackage.grdData->Fill(columns, rows);
}

void TShowDataSourceView::ClearSample()
{
    if (FPackage.grdData)
        FPackage.grdData->Clear();
}
