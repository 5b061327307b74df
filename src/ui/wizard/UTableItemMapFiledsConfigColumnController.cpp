/*
 * Keeps one field map per source name in FieldsMaps and ties it to the "Fields" column. Before any
 * map is edited or made, PointAt sets the source and destination sets to the row, so the shared
 * mapper works on that row's pair. Clicking "Fields" opens the mapper's editor, and committing a
 * new destination rebuilds or clears the row's map. UpdateView fills in only the missing maps,
 * while RefreshMaps rebuilds them all. CheckInput then demands a complete map for each included
 * row that has an existing table.
 */
#include "ui/wizard/UTableItemMapFiledsConfigColumnController.h"

#include "log/UMessageBox.h"
#include "model/UFieldEntryList.h"
#include "model/UNItemDestSetOptions.h"
#include "model/UNItemSourceSetOptions.h"
#include "model/UTableItemMapDestColumnOptions.h"
#include "ui/common/UComboBoxDelegate.h"
#include "ui/common/USlotGuard.h"
#include "ui/wizard/UFieldsMapper.h"
#include "ui/wizard/UItemMapDlg.h"
#include "ui/wizard/UItemMapGridModel.h"
#include "ui/wizard/UTableItemMapDestColumnController.h"
#include "util/UStrUtils.h"

#include <QTableView>

using TGrid = TItemMapGridModel;

TTableItemMapFiledsConfigColumnController::TTableItemMapFiledsConfigColumnController(
    TTableItemMapDestColumnOptions& maps, TNItemSourceSetOptions& sourceSet, TNItemDestSetOptions& destSet,
    TItemMapDlg& page, TFieldsMapper& mapper)
    : TDataConvertController(nullptr), FMaps(maps), FSourceSet(sourceSet), FDestSet(destSet), FPage(page),
      FMapper(mapper)
{
    // Only clicks in the "Fields" column open the editor, and clicks in other columns are ignored.
    QObject::connect(FPage.grdTables, &QTableView::clicked, &FContext, [this](const QModelIndex& index) {
        if (index.column() == TGrid::colFields)
            GuardedCall([&] { EditFields(index.row()); });
    });
    // Only the user's choice commits an editor; the run's output and the
    // automatic map write the cells directly.
    QObject::connect(FPage.DestChoices, &QAbstractItemDelegate::commitData, &FContext,
                     [this] { GuardedCall([this] { DestChosen(FPage.grdTables->currentIndex().row()); }); });
}

void TTableItemMapFiledsConfigColumnController::PointAt(int row)
{
    const std::string dest = FPage.Items->Text(row, TGrid::colDest);
    // The grid's row index is used as the source set's item index, so the grid rows must stay in
    // the source set's order.
    FSourceSet.SelectItem(row);
    FDestSet.ApplyItem({dest, dest});
}

void TTableItemMapFiledsConfigColumnController::EditFields(int row)
{
    // The message is shown for "To Be Created" or an empty cell, and no map is opened for them.
    if (!TTableItemMapDestColumnController::IsExistingTable(FPage.Items->Text(row, TGrid::colDest))) {
        ShowMessageBox("You need choice a destination item before config fields.");
        return;
    }
    PointAt(row);
    const std::string source = FPage.Items->Text(row, TGrid::colSource);
    // The editor starts from the kept map text, and the edited text is stored only when Edit
    // returns true.
    if (FMapper.Edit(FMaps.FieldsMaps.Values(source)))
        FMaps.FieldsMaps.SetValue(source, FMapper.GetText());
}

void TTableItemMapFiledsConfigColumnController::DestChosen(int row)
{
    // A row below zero means no cell is current, so there is nothing to remap.
    if (row < 0)
        return;
    const std::string source = FPage.Items->Text(row, TGrid::colSource);
    if (!TTableItemMapDestColumnController::IsExistingTable(FPage.Items->Text(row, TGrid::colDest))) {
        // A row with no existing table keeps an empty map, so a stale map for the former table
        // cannot survive.
        FMaps.FieldsMaps.SetValue(source, "");
        return;
    }
    PointAt(row);
    // The former map is replaced, not merged, with the automatic one for the new table.
    FMaps.FieldsMaps.SetValue(source, FMapper.MapAutomatically());
}

void TTableItemMapFiledsConfigColumnController::MapRows(bool missingOnly)
{
    for (int row = 0; row < FPage.Items->rowCount(); ++row) {
        const std::string source = FPage.Items->Text(row, TGrid::colSource);
        // The "Include" box is not checked here, so rows that are left out also get maps. With
        // missingOnly set, a row whose map text is not empty keeps it.
        if (!TTableItemMapDestColumnController::IsExistingTable(FPage.Items->Text(row, TGrid::colDest)) ||
            (missingOnly && !FMaps.FieldsMaps.Values(source).empty()))
            continue;
        PointAt(row);
        FMaps.FieldsMaps.SetValue(source, FMapper.MapAutomatically());
    }
}

void TTableItemMapFiledsConfigColumnController::RefreshMaps()
{
    MapRows(false);
}

void TTableItemMapFiledsConfigColumnController::UpdateView()
{
    MapRows(true);
}

bool TTableItemMapFiledsConfigColumnController::RefuseRow(int row, const std::string& message)
{
    // The row is selected before Refuse, so the user sees which table is meant.
    FPage.grdTables->selectRow(row);
    return TDataConvertView::Refuse(FPage.grdTables, message);
}

bool TTableItemMapFiledsConfigColumnController::CheckInput()
{
    for (int row = 0; row < FPage.Items->rowCount(); ++row) {
        // Rows that are left out and rows bound for "To Be Created" need no map.
        if (!FPage.Items->Checked(row, TGrid::colInclude) ||
            !TTableItemMapDestColumnController::IsExistingTable(FPage.Items->Text(row, TGrid::colDest)))
            continue;
        const std::string source = FPage.Items->Text(row, TGrid::colSource);
        const std::string table = "please config table #" + std::to_string(row + 1) + " " + source;
        const std::string map = FMaps.FieldsMaps.Values(source);
        if (map.empty())
            return RefuseRow(row, table + " fields");
        // Each entry is a list of values. The first is read as a flag, and an unreadable flag
        // counts as false. The second and third must both be non-empty when the flag is true.
        const auto entries = TFieldEntryList::Split(map);
        for (std::size_t j = 0; j < entries.size(); ++j) {
            const auto& f = entries[j];
            const std::string field = f.size() > 1 ? f[1] : std::string();
            // Example: in row 2 with source "orders", an included third entry whose second value
            // is "id" and whose third is empty gives "please config table #2 orders field #3 id".
            if (StrToBoolDef(f[0], false) && (field.empty() || f.size() < 3 || f[2].empty()))
                return RefuseRow(row, table + " field #" + std::to_string(j + 1) + " " + field);
        }
    }
    return true;
}
