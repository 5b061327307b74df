/*
 * Fills and reads the column map grid from the source and destination table options. SourceChanged
 * rebuilds the rows from the source's columns and DestChanged renews the field and format choices.
 * Both then run AutoMap, which proposes a field and a detected format for each row. UpdateView
 * restores a saved mapping, UpdateModel saves the included rows, and CheckInput requires the
 * update key to be mapped.
 */
#include "ui/wizard/UTableFieldMapController.h"

#include "model/UDestTableOptions.h"
#include "model/USourceOptions.h"
#include "model/UTableDestOptions.h"
#include "ui/wizard/UDataConvertView.h"
#include "ui/wizard/UFieldMapUIPackage.h"
#include "ui/wizard/UTableFieldMapView.h"
#include "util/UStrUtils.h"

#include <QTableView>

#include <algorithm>

namespace {

// Makes a column name fit a field name: "order.date" becomes "order_date". Only ".", ":" and "\"
// are replaced.
std::string Underscored(std::string name)
{
    std::replace_if(
        name.begin(), name.end(), [](char c) { return c == '.' || c == ':' || c == '\\'; }, '_');
    return name;
}

} // namespace

TTableFieldMapController::TTableFieldMapController(TSourceOptions& source, TTableDestOptions& dest)
    : TDataConvertController(nullptr), FSource(source), FDest(dest)
{
}

void TTableFieldMapController::CreateView()
{
    auto view = std::make_unique<TTableFieldMapView>(PackageAs<TFieldMapUIPackage>());
    view->OnFieldChosen = [this](int row) { DetectFormat(row); };
    SetView(std::move(view));
}

void TTableFieldMapController::AutoMap()
{
    auto& view = ViewAs<TTableFieldMapView>();
    const TStringList fields = FDest.AllFieldNames();
    const int rows = view.RowCount();
    // Does nothing when there are no fields or no rows, or when the source has fewer columns than
    // the grid has rows.
    if (fields.Empty() || rows == 0 || FSource.OriginColumnCount() < rows)
        return;
    for (int row = 0; row < rows; ++row) {
        // Every row is cleared first, so a row with no match ends with an empty field, format and
        // NULLIF.
        view.SetMapping(row, "", "", "");
        const std::string name = Trim(view.SourceName(row));
        int field = fields.IndexOf(name);
        if (field < 0)
            field = fields.IndexOf(Underscored(name));
        // Position is the last resort and applies only when the field and row counts agree: with
        // three of each, an unmatched row 2 gets fields[2].
        if (field < 0 && fields.Count() == rows)
            field = row;
        if (field < 0)
            continue;
        // A matched row gets "NULL" as its NULLIF and the format the destination detects.
        view.SetMapping(row, fields[field], "", "NULL");
        DetectFormat(row);
    }
}

void TTableFieldMapController::DetectFormat(int row)
{
    auto& view = ViewAs<TTableFieldMapView>();
    // The grid's current field, the row index and the source's sample rows go to the destination,
    // and its answer replaces the format cell.
    view.SetFormat(row, FDest.SuggestFormat(view.Field(row), row, FSource.SampleRows()));
}

void TTableFieldMapController::SourceChanged()
{
    ViewAs<TTableFieldMapView>().FillRows(FSource.OriginColumnNames());
    AutoMap();
    ViewChanged(nullptr);
}

void TTableFieldMapController::DestChanged()
{
    ViewAs<TTableFieldMapView>().SetChoices(FDest.AllFieldNames(), FDest.FormatNames());
    AutoMap();
    ViewChanged(nullptr);
}

void TTableFieldMapController::UpdateModel()
{
    const auto& view = ViewAs<TTableFieldMapView>();
    // With column mapping switched off, the model keeps its previous selection and fields.
    if (!view.MapColumns())
        return;
    FSource.ClearSelection();
    FDest.ClearFields();
    // Selection and fields are added in step, so the nth field belongs to the nth selected column.
    for (int row = 0; row < view.RowCount(); ++row) {
        if (!view.Included(row))
            continue;
        FSource.AddSelectedColumn(row, view.SourceName(row));
        FDest.AddFieldAutoFormat({view.Field(row), view.Format(row), view.NullIf(row)});
    }
}

void TTableFieldMapController::UpdateView()
{
    auto& view = ViewAs<TTableFieldMapView>();
    view.FillRows(FSource.OriginColumnNames());
    view.SetChoices(FDest.AllFieldNames(), FDest.FormatNames());
    // The selection as saved: names, since the source's columns may have moved.
    std::vector<int> selected;
    for (const auto& name : FSource.SelectedNames().Items())
        selected.push_back(FSource.IndexOfColumn(name));
    int included = 0;
    for (int row = 0; row < view.RowCount(); ++row) {
        const auto at = std::find(selected.begin(), selected.end(), row);
        // An empty saved selection means every row is included.
        const bool include = selected.empty() || at != selected.end();
        view.SetIncluded(row, include);
        // Clears the field but keeps the format and NULLIF that FillRows left.
        view.SetMapping(row, "", view.Format(row), view.NullIf(row));
        if (!include || FDest.FieldCount() == 0)
            continue;
        // The destination's fields were saved in the order of the selection.
        const int entry = at != selected.end() ? static_cast<int>(at - selected.begin()) : included;
        ++included;
        view.SetMapping(row, FDest.FieldName(entry), FDest.FieldFormat(entry), FDest.FieldNullIf(entry));
    }
}

bool TTableFieldMapController::CheckInput()
{
    const std::string& key = FDest.UpdateKey();
    // There is nothing to check without a key or for a load type that does not use one.
    if (key.empty() || !TDestTableOptions::UsesUpdateKey(FDest.ImportMode()))
        return true;
    const auto& view = ViewAs<TTableFieldMapView>();
    for (int row = 0; row < view.RowCount(); ++row)
        if (view.Included(row) && view.Field(row) == key)
            return true;
    return TDataConvertView::Refuse(PackageAs<TFieldMapUIPackage>().grdFields, "Please check Update Key: " + key);
}
