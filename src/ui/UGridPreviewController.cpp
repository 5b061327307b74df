#include "ui/UGridPreviewController.h"

#include "model/UDestOptions.h"
#include "model/USourceOptions.h"
#include "ui/UPreviewSummaryDlg.h"
#include "ui/USampleGrid.h"

TGridPreviewController::TGridPreviewController(TSourceOptions& source, TDestOptions& dest, TPreviewSummaryDlg& page)
    : TDataConvertController(nullptr, page), FSource(source), FDest(dest), FPage(page)
{
}

void TGridPreviewController::UpdateView()
{
    TSampleGrid& grid = *FPage.grdPreview;
    grid.Fill(FSource.OriginColumnNames(), FSource.SampleRows());
    if (FDest.FieldCount() == 0)
        return;
    for (int column = 0; column < FSource.OriginColumnCount(); ++column) {
        const int position = FSource.SelectedPosition(column);
        grid.SetHeader(column, position >= 0 ? FDest.FieldName(position) : std::string());
        grid.setColumnHidden(column, position < 0);
    }
}
