/*
 * Implements the many-to-many wizard, with pages for the source set, target set, item map, summary
 * and run. The run page shows the map page's own grid model. A grid batch outputer writes each
 * table's outcome, rows and destination into that model's columns, and the execute controller
 * borrows the outputer until the wizard is destroyed. Leave saves each page's choices, and after
 * the map page it refreshes the summary.
 */
#include "ui/wizard/UNToNWizard.h"

#include "engine/UGridBatchOutputer.h"
#include "ui/wizard/UButtonColumnDelegate.h"
#include "ui/wizard/UConvertSessionExecuteController.h"
#include "ui/wizard/UConvertSessionViewConfiguration.h"
#include "ui/wizard/UConvertUIPackage.h"
#include "ui/wizard/UDataConvertController.h"
#include "ui/wizard/UItemMapDlg.h"
#include "ui/wizard/UItemMapGridModel.h"
#include "ui/wizard/UNToNItemMapController.h"
#include "ui/wizard/UOutputAllDlg.h"
#include "ui/wizard/USelectDestDBSchemaDlg.h"
#include "ui/wizard/USimpleSummaryDlg.h"

#include <QPushButton>
#include <QTableView>

using TGrid = TItemMapGridModel;

TNToNWizard::TNToNWizard(TConvertSessionObjectFactory& factory, TSessionManager& manager, QWidget* parent)
    : TNItemWizard(factory, manager, "TableSetToTableSet", parent), FDestPage(new TSelectDestDBSchemaDlg(this)),
      FMapPage(new TItemMapDlg(this))
{
    AddPage(FDestPage, "Target", "Set Target Set");
    AddPage(FMapPage, "Map", "Map Items");
    AddSummaryPages(new TSimpleSummaryDlg(this));
    Configure();

    TOutputAllDlg& output = OutputAllPage();
    output.btnView->setText("View Last");
    // The run grid shares FMapPage->Items, so what the outputer writes shows on both pages. The
    // include and fields columns are hidden only on the run page.
    output.ShowItems(*FMapPage->Items, {TGrid::colInclude, TGrid::colFields});
    // The run grid's rows column reuses the map page's button delegate.
    output.grdTables->setItemDelegateForColumn(TGrid::colRows, FMapPage->RowsButtons);
    // Tells the outputer which model columns hold the source name, the result, the rows and the
    // destination.
    FBatch = std::make_unique<TGridBatchOutputer>(*FMapPage->Items, TGrid::colSource, TGrid::colResult, TGrid::colRows,
                                                  TGrid::colDest);
    Configuration().Execute().BatchOutputer = FBatch.get();
}

TNToNWizard::~TNToNWizard()
{
    // Cleared before FBatch destroys the outputer, so that the execute controller keeps no
    // dangling pointer.
    Configuration().Execute().BatchOutputer = nullptr;
}

TNToNItemMapController& TNToNWizard::ItemMap() const
{
    // Dereferenced unchecked: this relies on the configuration holding an item map controller for
    // this session kind.
    return *Configuration().ItemMap();
}

void TNToNWizard::BindPackages()
{
    BindCommonPackages();
    TConvertUIPackage& package = Package();
    package.DestArea().Bind(*FDestPage);
    package.ItemMap().Bind(*FMapPage);
}

bool TNToNWizard::Leave(int page)
{
    TConvertSessionViewConfiguration& configuration = Configuration();
    switch (page) {
    case pgSource:
        return LeaveSourceSet();
    case pgDest:
        // The destination set is saved without validation, so leaving this page is never refused.
        configuration.DestSet().SaveSessionOptions();
        return true;
    case pgMap:
        // A failed validation keeps the map page. Saving comes before ShowSummary so that the
        // summary describes the saved map.
        if (!ItemMap().Validate())
            return false;
        ItemMap().SaveSessionOptions();
        ShowSummary();
        return true;
    default:
        return true;
    }
}
