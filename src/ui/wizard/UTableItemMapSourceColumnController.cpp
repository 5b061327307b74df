/*
 * Runs the "Include" and "Source Item" columns of the item map. FillFromSource rebuilds the rows
 * from the source chooser, and UpdateView then sets "Include" from the map's kept items. The "..."
 * button builds a select-all statement with the source factory's dictionary and shows its rows in
 * a data viewer. FContext owns the connection, so it does not outlive the controller.
 */
#include "ui/wizard/UTableItemMapSourceColumnController.h"

#include "db/UDBDictionary.h"
#include "db/UDBObjectFactory.h"
#include "model/UNItemSourceSetOptions.h"
#include "model/UNToNItemMapOptions.h"
#include "ui/browser/UViewDataForm.h"
#include "ui/common/USlotGuard.h"
#include "ui/wizard/UButtonColumnDelegate.h"
#include "ui/wizard/UItemMapDlg.h"
#include "ui/wizard/UItemMapGridModel.h"

using TGrid = TItemMapGridModel;

TTableItemMapSourceColumnController::TTableItemMapSourceColumnController(TNToNItemMapOptions& map,
                                                                         TNItemSourceSetOptions& sourceSet,
                                                                         TItemMapDlg& page,
                                                                         TDBObjectFactory& sourceFactory)
    : TDataConvertController(nullptr), FMap(map), FSourceSet(sourceSet), FPage(page), FSourceFactory(sourceFactory)
{
    QObject::connect(FPage.SourceButtons, &TButtonColumnDelegate::ButtonClicked, &FContext,
                     [this](const QModelIndex& index) { GuardedCall([&] { ShowSourceData(index.row()); }); });
}

void TTableItemMapSourceColumnController::FillFromSource()
{
    // All rows are removed first, so the destination and fields cells of earlier rows are lost and
    // must be set again.
    FPage.Items->Clear();
    for (const std::string& name : FSourceSet.Chooser().Items().Items()) {
        const int row = FPage.Items->InsertRow(FPage.Items->rowCount());
        FPage.Items->SetChecked(row, TGrid::colInclude, true);
        FPage.Items->SetText(row, TGrid::colSource, name);
    }
}

void TTableItemMapSourceColumnController::UpdateView()
{
    for (int row = 0; row < FPage.Items->rowCount(); ++row) {
        const std::string name = FPage.Items->Text(row, TGrid::colSource);
        bool included = false;
        // With duplicate source names in the map, the last item decides the row's box.
        for (const auto& item : FMap.Items)
            if (item.SourceName == name)
                included = item.Included;
        // A name that the map does not hold leaves the row unchecked.
        FPage.Items->SetChecked(row, TGrid::colInclude, included);
    }
}

std::string TTableItemMapSourceColumnController::SourceDataSql(int row) const
{
    // The schema is the source chooser's, not the target container's.
    return FSourceFactory.GetDictionary().GetSelectAllSql(FSourceSet.Chooser().SchemaName(),
                                                          FPage.Items->Text(row, TGrid::colSource));
}

void TTableItemMapSourceColumnController::ShowSourceData(int row)
{
    TViewDataForm viewer(FPage.window());
    viewer.SetFactory(FSourceFactory);
    viewer.ShowData(SourceDataSql(row));
}
