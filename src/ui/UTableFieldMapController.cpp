/*
 * Maps each source column to a destination field in the columns-map grid. SourceChanged rebuilds
 * the rows from the source's columns, DestChanged reloads the field and format choices, and both
 * then guess a mapping by name. UpdateModel writes the checked rows into the source's selection
 * and the destination's field list in one pass, so position k of one belongs to position k of the
 * other. UpdateView reads them back in the same pairing. Grid writes made by the controller run
 * under TFilling, so CellsChanged reacts only to the user's edits.
 */
#include "ui/UTableFieldMapController.h"

#include "log/UMessageBox.h"
#include "model/UDestTableOptions.h"
#include "model/USourceOptions.h"
#include "model/UTableDestOptions.h"
#include "ui/UComboBoxDelegate.h"
#include "ui/UEditGridModel.h"
#include "ui/UFieldMapGrid.h"
#include "ui/UQtText.h"
#include "ui/USlotGuard.h"
#include "util/UStrUtils.h"

#include <QPushButton>
#include <QTableView>

#include <algorithm>

namespace {

using TDlg = TFieldMapGrid;

// The writes of the controller itself, not the user's.
class TFilling {
public:
    // Saves the old value and restores it, so nested fills such as AutoMap calling DetectFormat
    // leave the flag set until the outer one ends.
    explicit TFilling(bool& flag) : FFlag(flag), FWas(flag) { FFlag = true; }
    ~TFilling() { FFlag = FWas; }
    TFilling(const TFilling&) = delete;
    TFilling& operator=(const TFilling&) = delete;

private:
    bool& FFlag;
    bool FWas;
};

std::string Underscored(std::string name)
{
    // Dots, colons and backslashes become underscores, e.g. "a.b:c" gives "a_b_c".
    std::replace_if(
        name.begin(), name.end(), [](char c) { return c == '.' || c == ':' || c == '\\'; }, '_');
    return name;
}

} // namespace

TTableFieldMapController::TTableFieldMapController(TSourceOptions& source, TTableDestOptions& dest, QWidget& page,
                                                   TFieldMapGrid& grid)
    : TDataConvertController(nullptr, page), FSource(source), FDest(dest), FPage(grid)
{
    // dataChanged carries arguments, so the call is guarded inside the lambda instead of through
    // Guarded.
    QObject::connect(FPage.Fields, &TEditGridModel::dataChanged, &Context(),
                     [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                         GuardedCall([&] { CellsChanged(topLeft, bottomRight); });
                     });
    QObject::connect(FPage.btnSelectAll, &QPushButton::clicked, &Context(), Guarded([this] { CheckAll(true); }));
    QObject::connect(FPage.btnSelectNone, &QPushButton::clicked, &Context(), Guarded([this] { CheckAll(false); }));
}

void TTableFieldMapController::FillRows()
{
    const TFilling filling(FFilling);
    FPage.Fields->Clear();
    for (const auto& name : FSource.OriginColumnNames().Items()) {
        const int row = FPage.Fields->InsertRow(FPage.Fields->rowCount());
        FPage.Fields->SetChecked(row, TDlg::colInclude, true);
        FPage.Fields->SetText(row, TDlg::colSourceName, name);
        // Each new row starts included, with no field and with NULLIF set to NULL.
        FPage.Fields->SetText(row, TDlg::colNullIf, "NULL");
    }
}

void TTableFieldMapController::FillFieldList()
{
    FPage.FieldChoices->SetItems(ToQStringList(FDest.AllFieldNames()));
    const QStringList formats = ToQStringList(FDest.FormatNames());
    FPage.FormatChoices->SetItems(formats);
    // The format column is shown only when the destination offers formats.
    FPage.grdFields->setColumnHidden(TDlg::colFormat, formats.isEmpty());
}

void TTableFieldMapController::AutoMap()
{
    const TFilling filling(FFilling);
    const TStringList fields = FDest.AllFieldNames();
    const int rows = FPage.Fields->rowCount();
    // Nothing is guessed when there are no fields or no rows, or when the grid holds more rows
    // than the source has columns.
    if (fields.Empty() || rows == 0 || FSource.OriginColumnCount() < rows)
        return;
    for (int row = 0; row < rows; ++row) {
        // Old guesses are cleared first, so a row that finds no field ends up empty.
        for (int column : {TDlg::colTableField, TDlg::colFormat, TDlg::colNullIf})
            FPage.Fields->SetText(row, column, "");
        const std::string name = Trim(FPage.Fields->Text(row, TDlg::colSourceName));
        // Tries the exact name first, then the name with underscores, then, only when the counts
        // match, the field at the same position; e.g. rows A, B against fields X, Y map A to X and
        // B to Y.
        int field = fields.IndexOf(name);
        if (field < 0)
            field = fields.IndexOf(Underscored(name));
        if (field < 0 && fields.Count() == rows)
            field = row;
        if (field < 0)
            continue;
        FPage.Fields->SetText(row, TDlg::colTableField, fields[field]);
        FPage.Fields->SetText(row, TDlg::colNullIf, "NULL");
        DetectFormat(row);
    }
}

void TTableFieldMapController::DetectFormat(int row)
{
    const TFilling filling(FFilling);
    // The format is suggested from the chosen field, the row's position and the source's sample
    // rows.
    FPage.Fields->SetText(row, TDlg::colFormat,
                          FDest.SuggestFormat(FPage.Fields->Text(row, TDlg::colTableField), row, FSource.SampleRows()));
}

void TTableFieldMapController::CheckAll(bool include)
{
    {
        const TFilling filling(FFilling);
        for (int row = 0; row < FPage.Fields->rowCount(); ++row)
            FPage.Fields->SetChecked(row, TDlg::colInclude, include);
    }
    ViewChanged();
}

void TTableFieldMapController::CellsChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    if (FFilling)
        return;
    // Only a range that covers the table-field column re-detects the formats of its rows; any
    // other edit just reaches the model.
    if (topLeft.column() <= TDlg::colTableField && bottomRight.column() >= TDlg::colTableField)
        for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
            DetectFormat(row);
    ViewChanged();
}

void TTableFieldMapController::SourceChanged()
{
    FillRows();
    AutoMap();
    ViewChanged();
}

void TTableFieldMapController::DestChanged()
{
    FillFieldList();
    AutoMap();
    ViewChanged();
}

void TTableFieldMapController::UpdateModel()
{
    // Both lists are emptied and refilled together, so they keep the same length.
    FSource.ClearSelection();
    FDest.ClearFields();
    for (int row = 0; row < FPage.Fields->rowCount(); ++row) {
        if (!FPage.Fields->Checked(row, TDlg::colInclude))
            continue;
        FSource.AddSelectedColumn(row, FPage.Fields->Text(row, TDlg::colSourceName));
        FDest.AddFieldAutoFormat({FPage.Fields->Text(row, TDlg::colTableField),
                                  FPage.Fields->Text(row, TDlg::colFormat), FPage.Fields->Text(row, TDlg::colNullIf)});
    }
}

void TTableFieldMapController::UpdateView()
{
    FillRows();
    FillFieldList();
    // Started after FillRows and FillFieldList, which hold their own guards.
    const TFilling filling(FFilling);
    // The selection as saved: names, since the source's columns may have moved.
    std::vector<int> selected;
    for (const auto& name : FSource.SelectedNames().Items())
        selected.push_back(FSource.IndexOfColumn(name));
    int included = 0;
    for (int row = 0; row < FPage.Fields->rowCount(); ++row) {
        const auto at = std::find(selected.begin(), selected.end(), row);
        // When no selection was saved, every row is included.
        const bool include = selected.empty() || at != selected.end();
        FPage.Fields->SetChecked(row, TDlg::colInclude, include);
        FPage.Fields->SetText(row, TDlg::colTableField, "");
        // Fields are restored only when the destination holds saved ones.
        if (!include || FDest.FieldCount() == 0)
            continue;
        // The destination's fields were saved in the order of the selection.
        const int entry = at != selected.end() ? static_cast<int>(at - selected.begin()) : included;
        ++included;
        FPage.Fields->SetText(row, TDlg::colTableField, FDest.FieldName(entry));
        FPage.Fields->SetText(row, TDlg::colFormat, FDest.FieldFormat(entry));
        FPage.Fields->SetText(row, TDlg::colNullIf, FDest.FieldNullIf(entry));
    }
}

bool TTableFieldMapController::RefuseRow(int row, const std::string& message)
{
    FPage.grdFields->selectRow(row);
    return Refuse(FPage.grdFields, message);
}

bool TTableFieldMapController::ValidateView()
{
    std::vector<int> included;
    for (int row = 0; row < FPage.Fields->rowCount(); ++row)
        if (FPage.Fields->Checked(row, TDlg::colInclude))
            included.push_back(row);
    if (included.empty())
        return Refuse(FPage.grdFields, "please select table fields.");
    for (int row : included)
        if (FPage.Fields->Text(row, TDlg::colTableField).empty())
            return RefuseRow(row, "please config field #" + std::to_string(row + 1));
    // Each included row is compared with every earlier one; the later row is the one selected and
    // reported, numbered from 1.
    for (std::size_t later = 1; later < included.size(); ++later)
        for (std::size_t earlier = 0; earlier < later; ++earlier) {
            const int row = included[later];
            const int first = included[earlier];
            if (FPage.Fields->Text(row, TDlg::colTableField) == FPage.Fields->Text(first, TDlg::colTableField))
                return RefuseRow(row, "field #" + std::to_string(row + 1) + " should not same as field #" +
                                          std::to_string(first + 1) + " please change it.");
        }
    return true;
}

bool TTableFieldMapController::CheckInput()
{
    const std::string& key = FDest.UpdateKey();
    // Passes when no key is set or the import mode uses none; otherwise the key must be the field
    // of some checked row.
    if (key.empty() || !TDestTableOptions::UsesUpdateKey(FDest.ImportMode()))
        return true;
    for (int row = 0; row < FPage.Fields->rowCount(); ++row)
        if (FPage.Fields->Checked(row, TDlg::colInclude) && FPage.Fields->Text(row, TDlg::colTableField) == key)
            return true;
    ShowMessageBox("Please check Update Key: " + key);
    return false;
}
