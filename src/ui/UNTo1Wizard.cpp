#include "ui/UNTo1Wizard.h"

#include "engine/UProgressBatchOutputer.h"
#include "model/UConvertSession.h"
#include "model/UConvertSessionObjectFactory.h"
#include "model/UConvertTypeOptions.h"
#include "model/UDestSetOptions.h"
#include "model/UNItemSourceSetOptions.h"
#include "model/UTableDestOptions.h"
#include "ui/UConvertSessionExecuteController.h"
#include "ui/UConvertSessionViewConfiguration.h"
#include "ui/UFieldMapGrid.h"
#include "ui/UGridPreviewController.h"
#include "ui/UOutputAllDlg.h"
#include "ui/UPreviewSummaryDlg.h"
#include "ui/USchemaChoiceController.h"
#include "ui/USetTableDlg.h"
#include "ui/UTableDestController.h"
#include "ui/UTableFieldMapController.h"

TNTo1Wizard::TNTo1Wizard(TConvertSessionObjectFactory& factory, TSessionManager& manager, QWidget* parent)
    : TNItemWizard(factory, manager, "TableSetToTable", parent), FDestPage(new TSetTableDlg(this))
{
    TConvertSession& session = Session();
    TSourceOptions& source = SourceSet().SourceOptions();
    auto& dest = dynamic_cast<TTableDestOptions&>(session.DestSet().DestOptions());
    TConvertSessionViewConfiguration& configuration = Configuration();

    AddPage(FDestPage, "Target", "Set Target");
    FDest = &configuration.Add(std::make_unique<TTableDestController>(dest, source, *FDestPage, factory.TargetFactory(),
                                                                      factory.SourceFactory()));
    FFieldMap =
        &configuration.Add(std::make_unique<TTableFieldMapController>(source, dest, *FDestPage, *FDestPage->FieldMap));
    auto* summary = new TPreviewSummaryDlg(this);
    FPreview = &configuration.Add(std::make_unique<TGridPreviewController>(source, dest, *summary));
    AddSummaryPages(summary);
    FBatch = std::make_unique<TProgressBatchOutputer>(
        OutputAllPage().BatchView, TConvertTypeOptions::ItemsNoun(session.ConvertTypeOptions().SourceType));
    Execute().BatchOutputer = FBatch.get();

    SourceController().OnChange = [this] {
        FDest->SourceChanged();
        FFieldMap->SourceChanged();
        FPreview->UpdateView();
    };
    FDest->OnChange = [this] { FFieldMap->DestChanged(); };
    FFieldMap->OnChange = [this] { FPreview->UpdateView(); };
}

TNTo1Wizard::~TNTo1Wizard()
{
    Execute().BatchOutputer = nullptr;
}

bool TNTo1Wizard::Leave(int page)
{
    switch (page) {
    case pgSource:
        return LeaveSourceSet();
    case pgDest:
        if (!FDest->Validate() || !FFieldMap->Validate())
            return false;
        FFieldMap->SaveAndNotify();
        ShowSummary();
        return true;
    default:
        return true;
    }
}

void TNTo1Wizard::ViewResult()
{
    FDest->ViewResult(*this);
}
