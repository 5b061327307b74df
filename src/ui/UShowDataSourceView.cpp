/*
 * Hands sample data to the package's grid or clears it; both calls do nothing when binding found
 * no grdData.
 */
#include "ui/UShowDataSourceView.h"

#include "ui/USampleGrid.h"
#include "ui/UShowDataSourceUIPackage.h"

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
