/*
 * The tables-to-one-table wizard: after the source set page it adds the target table page and the
 * summary pages, then configures. It then gives the execute controller a progress batch outputer
 * that draws on the run page.
 */
#include "ui/UNTo1Wizard.h"

#include "engine/UProgressBatchOutputer.h"
#include "model/UConvertSession.h"
#include "model/UConvertTypeOptions.h"
#include "ui/UConvertSessionExecuteController.h"
#include "ui/UConvertSessionViewConfiguration.h"
#include "ui/UConvertUIPackage.h"
#include "ui/UDataConvertController.h"
#include "ui/UOutputAllDlg.h"
#include "ui/UPreviewSummaryDlg.h"
#include "ui/USetTableDlg.h"

TNTo1Wizard::TNTo1Wizard(TConvertSessionObjectFactory& factory, TSessionManager& manager, QWidget* parent)
    : TNItemWizard(factory, manager, "TableSetToTable", parent), FDestPage(new TSetTableDlg(this))
{
    AddPage(FDestPage, "Target", "Set Target");
    AddSummaryPages(new TPreviewSummaryDlg(this));
    Configure();
    // The noun in the progress lines comes from the session's source type.
    FBatch = std::make_unique<TProgressBatchOutputer>(
        OutputAllPage().BatchView, TConvertTypeOptions::ItemsNoun(Session().ConvertTypeOptions().SourceType));
    Configuration().Execute().BatchOutputer = FBatch.get();
}

TNTo1Wizard::~TNTo1Wizard()
{
    // Cleared so the execute controller keeps no pointer to FBatch once this wizard is destroyed.
    Configuration().Execute().BatchOutputer = nullptr;
}

void TNTo1Wizard::BindPackages()
{
    BindCommonPackages();
    TConvertUIPackage& package = Package();
    package.DestArea().Bind(*FDestPage);
    package.FieldMap().Bind(*FDestPage);
    package.Preview().Bind(SummaryPage());
}

bool TNTo1Wizard::Leave(int page)
{
    switch (page) {
    case pgSource:
        return LeaveSourceSet();
    case pgDest:
        return LeaveDestTable();
    // The other pages have no check on leaving.
    default:
        return true;
    }
}
