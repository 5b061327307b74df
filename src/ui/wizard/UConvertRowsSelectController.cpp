/*
 * Copies the row selection between TConvertRowsSelectOptions and its view. UpdateModel reads the
 * view into the options, UpdateView writes the options back, and CreateView builds the view over
 * the row selection UI package.
 */
#include "ui/wizard/UConvertRowsSelectController.h"

#include "model/UConvertRowsSelectOptions.h"
#include "ui/wizard/UConvertRowsSelectView.h"
#include "ui/wizard/URowsSelectUIPackage.h"

TConvertRowsSelectController::TConvertRowsSelectController(TConvertRowsSelectOptions& rows)
    : TDataConvertController(&rows), FRows(rows)
{
}

void TConvertRowsSelectController::CreateView()
{
    SetView(std::make_unique<TConvertRowsSelectView>(PackageAs<TRowsSelectUIPackage>()));
}

void TConvertRowsSelectController::UpdateModel()
{
    const auto& view = ViewAs<TConvertRowsSelectView>();
    FRows.LoadRowsType = view.RowsType();
    // With "All" the stored count is 0, whatever the spin box shows; "Part" with 500 in the box
    // stores 500.
    FRows.LoadRows = FRows.LoadRowsType == "All" ? 0 : view.Rows();
    FRows.SkipRows = view.SkipRows();
}

void TConvertRowsSelectController::UpdateView()
{
    auto& view = ViewAs<TConvertRowsSelectView>();
    view.SetRowsType(FRows.LoadRowsType);
    view.SetRows(FRows.LoadRows);
    view.SetSkipRows(FRows.SkipRows);
}
