#include "ui/U1To1Wizard.h"

#include "db/UDBObjectFactory.h"
#include "model/UConvertSession.h"
#include "model/UConvertSessionObjectFactory.h"
#include "model/UDestSetOptions.h"
#include "model/UQuerySourceOptions.h"
#include "model/USourceSetOptions.h"
#include "model/UTableDestOptions.h"
#include "model/UTableSourceOptions.h"
#include "ui/UConvertMiscController.h"
#include "ui/UConvertRowsSelectController.h"
#include "ui/UConvertSessionViewConfiguration.h"
#include "ui/UGridPreviewController.h"
#include "ui/UOpenQueryDlg.h"
#include "ui/UOpenTableDlg.h"
#include "ui/UOutputDlg.h"
#include "ui/UPreviewSummaryDlg.h"
#include "ui/UQtText.h"
#include "ui/UQuerySourceController.h"
#include "ui/USetTableDlg.h"
#include "ui/UTableDestController.h"
#include "ui/UTableFieldMapController.h"
#include "ui/UTableSourceController.h"

#include <QPlainTextEdit>

T1To1Wizard::T1To1Wizard(TConvertSessionObjectFactory& factory, TSessionManager& manager,
                         const std::string& convertType, QWidget* parent)
    : TConvertWizard(factory, manager, convertType, parent)
{
    TConvertSession& session = Session();
    TSourceOptions& source = session.SourceSet().SourceOptions();
    auto& dest = dynamic_cast<TTableDestOptions&>(session.DestSet().DestOptions());
    TConvertSessionViewConfiguration& configuration = Configuration();

    if (auto* table = dynamic_cast<TTableSourceOptions*>(&source)) {
        auto* page = new TOpenTableDlg(this);
        FSourcePage = page;
        FSource = &configuration.Add(
            std::make_unique<TTableSourceController>(*table, *page, factory.SourceFactory().GetDictionary()));
    } else {
        auto* page = new TOpenQueryDlg(this);
        FSourcePage = page;
        FSource = &configuration.Add(
            std::make_unique<TQuerySourceController>(dynamic_cast<TQuerySourceOptions&>(source), *page));
    }
    FDestPage = new TSetTableDlg(this);
    FSummaryPage = new TPreviewSummaryDlg(this);
    AddPage(FSourcePage, "Source", "Open Source");
    AddPage(FDestPage, "Target", "Set Target");
    AddPage(FSummaryPage, "Summary", "Summary");

    FDest = &configuration.Add(std::make_unique<TTableDestController>(dest, source, *FDestPage, factory.TargetFactory(),
                                                                      factory.SourceFactory()));
    FFieldMap =
        &configuration.Add(std::make_unique<TTableFieldMapController>(source, dest, *FDestPage, *FDestPage->FieldMap));
    FPreview = &configuration.Add(std::make_unique<TGridPreviewController>(source, dest, *FSummaryPage));
    configuration.Add(std::make_unique<TConvertRowsSelectController>(session.RowsSelectOptions(), *FSummaryPage));
    configuration.Add(std::make_unique<TConvertMiscController>(session.MiscOptions(), *FSummaryPage));
    AddOutputPage(new TOutputDlg(this));

    FSource->OnChange = [this] {
        FDest->SourceChanged();
        FFieldMap->SourceChanged();
        FPreview->UpdateView();
    };
    FDest->OnChange = [this] { FFieldMap->DestChanged(); };
    FFieldMap->OnChange = [this] { FPreview->UpdateView(); };
}

bool T1To1Wizard::Leave(int page)
{
    switch (page) {
    case pgSource:
        return FSource->Validate() && FSource->ApplyPending();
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

void T1To1Wizard::ShowSummary()
{
    FSummaryPage->memSummary->setPlainText(ToDisplayText(Session().Description()));
}

void T1To1Wizard::ViewResult()
{
    FDest->ViewResult(*this);
}
