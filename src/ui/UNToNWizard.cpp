/*
 * The tables-to-tables wizard, with the pages source set, target set, item map, summary and run.
 * The constructor points the run page at the map page's grid model and its rows button delegate.
 * It gives the execute controller a grid batch outputer over that same model, so a run's results
 * land in the rows the user mapped.
 */
#include "ui/UNToNWizard.h"

#include "engine/UGridBatchOutputer.h"
#include "ui/UButtonColumnDelegate.h"
#include "ui/UConvertSessionExecuteController.h"
#include "ui/UConvertSessionViewConfiguration.h"
#include "ui/UConvertUIPackage.h"
#include "ui/UDataConvertController.h"
#include "ui/UItemMapDlg.h"
#include "ui/UItemMapGridModel.h"
#include "ui/UNToNItemMapController.h"
#include "ui/UOutputAllDlg.h"
#include "ui/USelectDestDBSchemaDlg.h"
#include "ui/USimpleSummaryDlg.h"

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
    output.ShowItems(*FMapPage->Items, {TGrid::colInclude, TGrid::colFields});
    output.grdTables->setItemDelegateForColumn(TGrid::colRows, FMapPage->RowsButtons);
    // The outputer gets the source, result, rows and destination column indexes of the map page's
    // model.
    FBatch = std::make_unique<TGridBatchOutputer>(*FMapPage->Items, TGrid::colSource, TGrid::colResult, TGrid::colRows,
                                                  TGrid::colDest);
    Configuration().Execute().BatchOutputer = FBatch.get();
}

TNToNWizard::~TNToNWizard()
{
    // Cleared so the execute controller keeps no pointer to FBatch once this wizard is destroyed.
    Configuration().Execute().BatchOutputer = nullptr;
}

TNToNItemMapController& TNToNWizard::ItemMap() const
{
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
        // The target set is only saved; no check runs when leaving it.
        configuration.DestSet().SaveSessionOptions();
        return true;
    case pgMap:
        // The check runs before the save, so a failing map never reaches the model. The summary is
        // then drawn from the saved session.
        if (!ItemMap().Validate())
            return false;
        ItemMap().SaveSessionOptions();
        ShowSummary();
        return true;
    default:
        return true;
    }
}
