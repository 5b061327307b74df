/*
 * Shared base for the source-page controllers: it reloads the model from the page and redraws the
 * sample grid from the source's column names and sample rows.
 */
#include "ui/USourceController.h"

#include "log/UMessageBox.h"
#include "model/USourceOptions.h"
#include "ui/UOverrideCursor.h"
#include "ui/USampleGrid.h"

TSourceController::TSourceController(TSourceOptions& source, QWidget& page, TSampleGrid& grid)
    : TDataConvertController(&source, page), FSource(source), FGrid(grid)
{
}

bool TSourceController::SourceChanged()
{
    try {
        // The cursor lives only inside the try, so it is restored before any message box appears.
        TOverrideCursor busy(Qt::WaitCursor);
        ViewChanged();
    } catch (const std::exception& e) {
        FGrid.Clear();
        ShowMessageBox(e.what());
        return false;
    }
    ShowSample();
    return true;
}

void TSourceController::ShowSample()
{
    FGrid.Fill(FSource.OriginColumnNames(), FSource.SampleRows());
}
