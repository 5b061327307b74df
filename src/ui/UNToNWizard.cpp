#include "ui/UNToNWizard.h"

#include "db/UDBDictionary.h"
#include "db/UDBObjectFactory.h"
#include "engine/UGridBatchOutputer.h"
#include "model/UConvertSession.h"
#include "model/UConvertSessionObjectFactory.h"
#include "model/UNItemDestSetOptions.h"
#include "model/UNItemSourceSetOptions.h"
#include "model/UNToNItemMapOptions.h"
#include "model/USchemaContainOptions.h"
#include "model/UTableDestOptions.h"
#include "ui/UButtonColumnDelegate.h"
#include "ui/UConvertSessionExecuteController.h"
#include "ui/UConvertSessionViewConfiguration.h"
#include "ui/UItemMapDlg.h"
#include "ui/UItemMapGridModel.h"
#include "ui/UNToNItemMapController.h"
#include "ui/UOutputAllDlg.h"
#include "ui/USchemaChoiceController.h"
#include "ui/USchemaContainController.h"
#include "ui/USelectDestDBSchemaDlg.h"
#include "ui/USimpleSummaryDlg.h"
#include "ui/UTableResultWindow.h"
#include "util/UExceptions.h"

#include <QPushButton>
#include <QTableView>

using TGrid = TItemMapGridModel;

namespace {

template <class T, class From> T& As(From& from)
{
    auto* to = dynamic_cast<T*>(&from);
    if (!to)
        throw ETabrelayError("TNToNWizard cannot work with " + from.ClassName());
    return *to;
}

} // namespace

TNToNWizard::TNToNWizard(TConvertSessionObjectFactory& factory, TSessionManager& manager, QWidget* parent)
    : TNItemWizard(factory, manager, "TableSetToTableSet", parent), FDestPage(new TSelectDestDBSchemaDlg(this)),
      FMapPage(new TItemMapDlg(this))
{
    TConvertSession& session = Session();
    auto& destSet = As<TNItemDestSetOptions>(session.DestSet());
    TConvertSessionViewConfiguration& configuration = Configuration();

    AddPage(FDestPage, "Target", "Set Target Set");
    FDest = &configuration.Add(
        std::make_unique<TSchemaContainController>(As<TSchemaContainOptions>(destSet.Container()), *FDestPage,
                                                   factory.TargetFactory().GetDictionary().GetSchemas()));
    AddPage(FMapPage, "Map", "Map Items");
    FItemMap = &configuration.Add(
        std::make_unique<TNToNItemMapController>(As<TNToNItemMapOptions>(session.ItemMap()), SourceSet(), destSet,
                                                 *FMapPage, factory.SourceFactory(), factory.TargetFactory()));
    AddSummaryPages(new TSimpleSummaryDlg(this));

    TOutputAllDlg& output = OutputAllPage();
    output.btnView->setText("View Last");
    output.ShowItems(*FMapPage->Items, {TGrid::colInclude, TGrid::colFields});
    output.grdTables->setItemDelegateForColumn(TGrid::colRows, FMapPage->RowsButtons);
    FBatch = std::make_unique<TGridBatchOutputer>(*FMapPage->Items, TGrid::colSource, TGrid::colResult, TGrid::colRows,
                                                  TGrid::colDest);
    Execute().BatchOutputer = FBatch.get();

    SourceController().OnChange = [this] { FItemMap->SourceChanged(); };
    FDest->OnChange = [this] { FItemMap->DestChanged(); };
}

TNToNWizard::~TNToNWizard()
{
    Execute().BatchOutputer = nullptr;
}

bool TNToNWizard::Leave(int page)
{
    switch (page) {
    case pgSource:
        return LeaveSourceSet();
    case pgDest:
        FDest->SaveSessionOptions();
        return true;
    case pgMap:
        if (!FItemMap->Validate())
            return false;
        FItemMap->SaveSessionOptions();
        ShowSummary();
        return true;
    default:
        return true;
    }
}

void TNToNWizard::ViewResult()
{
    const auto& dest = As<TTableDestOptions>(Session().DestSet().DestOptions());
    ShowTableResult(Factory().TargetFactory(), dest.Schema(), dest.Table(), *this);
}

void TNToNWizard::AfterRun()
{
    FItemMap->RefreshAfterRun();
    FMapPage->grdTables->setColumnHidden(TGrid::colResult, false);
    FMapPage->grdTables->setColumnHidden(TGrid::colRows, false);
}
