/*
 * Runs the "Destination Item" column of the item map. The choice list holds the target schema's
 * tables plus "To Be Created", and each row's cell is set from the map's items, from the automatic
 * name match, or from the list after a run has created tables. FNamer supplies the name a created
 * table would get, so the match can find such tables. The "..." of "Rows" opens a data viewer on
 * an existing destination table.
 */
#include "ui/wizard/UTableItemMapDestColumnController.h"

#include "db/UDBDictionary.h"
#include "db/UDBObjectFactory.h"
#include "db/UTableCreator.h"
#include "model/UNToNItemMapOptions.h"
#include "model/USchemaContainOptions.h"
#include "ui/browser/UViewDataForm.h"
#include "ui/common/UComboBoxDelegate.h"
#include "ui/common/UQtText.h"
#include "ui/common/USlotGuard.h"
#include "ui/wizard/UButtonColumnDelegate.h"
#include "ui/wizard/UItemMapDlg.h"
#include "ui/wizard/UItemMapGridModel.h"
#include "util/UStrUtils.h"

#include <QTableView>

using TGrid = TItemMapGridModel;

namespace {

// A file-like item's bare name: no folder, no last extension.
std::string BareName(const std::string& sourceName)
{
    // Example: "C:\data\orders.csv" becomes "orders"; "archive.tar.gz" becomes "archive.tar"; a
    // name with no separator or dot is returned as it is.
    std::string name = sourceName;
    const auto slash = name.find_last_of("\\:");
    if (slash != std::string::npos)
        name.erase(0, slash + 1);
    const auto dot = name.rfind('.');
    if (dot != std::string::npos)
        name.erase(dot);
    return name;
}

} // namespace

TTableItemMapDestColumnController::TTableItemMapDestColumnController(TNToNItemMapOptions& map,
                                                                     TSchemaContainOptions& container,
                                                                     TItemMapDlg& page, TDBObjectFactory& targetFactory)
    : TDataConvertController(nullptr), FMap(map), FContainer(container), FPage(page), FTargetFactory(targetFactory),
      FNamer(TDBObjectFactory::NewTableCreator(targetFactory.GetDBKind()))
{
    // The choice list is filled before the grid's button is wired, so every editor opened later
    // offers the schema's tables.
    LoadChoices();
    // FContext is the receiver, so the connection is dropped when the controller is destroyed;
    // GuardedCall wraps the viewer call.
    QObject::connect(FPage.RowsButtons, &TButtonColumnDelegate::ButtonClicked, &FContext,
                     [this](const QModelIndex& index) { GuardedCall([&] { ShowDestData(index.row()); }); });
}

TTableItemMapDestColumnController::~TTableItemMapDestColumnController() = default;

void TTableItemMapDestColumnController::LoadChoices()
{
    // "To Be Created" always comes after the schema's tables, as the last choice.
    QStringList choices = ToQStringList(FContainer.TableNames());
    choices << ToBeCreated;
    FPage.DestChoices->SetItems(choices);
}

std::string TTableItemMapDestColumnController::FindDestination(const std::string& sourceName) const
{
    const TStringList& tables = FContainer.TableNames();
    const std::string name = BareName(sourceName);
    // The exact bare name is tried first, then the name as the target's table creator would write
    // it; the list's own entry is returned, so the cell shows the list's spelling.
    for (const std::string& candidate : {name, FNamer->NormalizeTableName(name)}) {
        const int at = tables.IndexOf(candidate);
        if (at >= 0)
            return tables[at];
    }
    return {};
}

void TTableItemMapDestColumnController::SelectDest(int row, const std::string& found)
{
    // An empty result means no table matched, so the row falls back to "To Be Created" and the
    // cell is never left empty.
    FPage.Items->SetText(row, TGrid::colDest, found.empty() ? std::string(ToBeCreated) : found);
}

void TTableItemMapDestColumnController::MapAutomatically()
{
    // Every row is included again and remapped, replacing any destination the user chose.
    for (int row = 0; row < FPage.Items->rowCount(); ++row) {
        FPage.Items->SetChecked(row, TGrid::colInclude, true);
        SelectDest(row, FindDestination(FPage.Items->Text(row, TGrid::colSource)));
    }
}

void TTableItemMapDestColumnController::DestChanged()
{
    // The list is reloaded first so the match sees the new schema's tables.
    LoadChoices();
    MapAutomatically();
}

void TTableItemMapDestColumnController::RefreshAfterRun()
{
    // The container is refreshed so tables created by the run appear in the list; after that, only
    // included rows still on "To Be Created" are looked up again, and a row that still has no
    // match keeps "To Be Created".
    FContainer.Refresh();
    LoadChoices();
    for (int row = 0; row < FPage.Items->rowCount(); ++row)
        if (FPage.Items->Checked(row, TGrid::colInclude) && FPage.Items->Text(row, TGrid::colDest) == ToBeCreated)
            SelectDest(row, FindDestination(FPage.Items->Text(row, TGrid::colSource)));
}

void TTableItemMapDestColumnController::UpdateView()
{
    LoadChoices();
    for (int row = 0; row < FPage.Items->rowCount(); ++row) {
        const std::string source = FPage.Items->Text(row, TGrid::colSource);
        // Every map item with the row's source name is applied, so with duplicates the last one
        // wins; a row whose source is not in the map keeps its current cell.
        for (const auto& item : FMap.Items) {
            if (item.SourceName != source)
                continue;
            const TStringList& tables = FContainer.TableNames();
            const int listed = tables.IndexOf(item.DestName);
            // A kept destination that is no longer listed and is not "To Be Created" goes through
            // SelectDest with an empty name, so it is shown as "To Be Created".
            if (listed >= 0)
                SelectDest(row, tables[listed]);
            else if (SameText(item.DestName, ToBeCreated))
                // A table created by an earlier run carries the name the
                // target gave it, which the automatic map finds.
                SelectDest(row, FindDestination(source));
            else
                SelectDest(row, {});
        }
    }
}

bool TTableItemMapDestColumnController::IsExistingTable(const std::string& dest)
{
    // The comparison is exact, unlike the SameText check in UpdateView.
    return !dest.empty() && dest != ToBeCreated;
}

bool TTableItemMapDestColumnController::CheckInput()
{
    bool any = false;
    for (int row = 0; row < FPage.Items->rowCount(); ++row) {
        if (!FPage.Items->Checked(row, TGrid::colInclude))
            continue;
        any = true;
        if (FPage.Items->Text(row, TGrid::colDest).empty()) {
            FPage.grdTables->selectRow(row);
            // Rows are numbered from 1 in the message, so the third row reads "please config dest
            // table #3".
            return TDataConvertView::Refuse(FPage.grdTables, "please config dest table #" + std::to_string(row + 1));
        }
    }
    // Refuse is reached only when no row is included.
    return any || TDataConvertView::Refuse(FPage.grdTables, "please select tables");
}

std::string TTableItemMapDestColumnController::DestDataSql(int row) const
{
    // The statement is built by the target side's dictionary from the container's schema and the
    // row's destination cell.
    return FTargetFactory.GetDictionary().GetSelectAllSql(FContainer.SchemaName(),
                                                          FPage.Items->Text(row, TGrid::colDest));
}

void TTableItemMapDestColumnController::ShowDestData(int row)
{
    // "To Be Created" and empty cells have no table to read, so the button does nothing for them.
    if (!IsExistingTable(FPage.Items->Text(row, TGrid::colDest)))
        return;
    TViewDataForm viewer(FPage.window());
    viewer.SetFactory(FTargetFactory);
    viewer.ShowData(DestDataSql(row));
}
