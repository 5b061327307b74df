/*
 * Fills the sample grid with the source's column names and rows, then renames each column after
 * its mapped destination field and hides the unmapped ones.
 */
#include "ui/wizard/UGridPreviewView.h"

#include "model/UDestOptions.h"
#include "model/USourceOptions.h"
#include "ui/wizard/UPreviewUIPackage.h"
#include "ui/wizard/USampleGrid.h"

void TGridPreviewView::Show(const TSourceOptions& source, const TDestOptions& dest)
{
    TSampleGrid& grid = *FPackage.grdPreview;
    grid.Fill(source.OriginColumnNames(), source.SampleRows());
    // With no destination fields, the grid keeps the source's own headers and every column stays
    // visible.
    if (dest.FieldCount() == 0)
        return;
    for (int column = 0; column < source.OriginColumnCount(); ++column) {
        // A negative position marks an unmapped column: its header is cleared and the column
        // hidden.
        const int position = source.SelectedPosition(column);
        grid.SetHeader(column, position >= 0 ? dest.FieldName(position) : std::string());
        grid.setColumnHidden(column, position < 0);
    }
}
