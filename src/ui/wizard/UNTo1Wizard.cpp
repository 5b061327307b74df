/*
 * Implements the many-to-one wizard. The constructor adds the target page and the summary pages,
 * then configures. It then builds a progress batch outputer that draws onto the run page's second
 * bar and lends it to the execute controller for the wizard's life. Leave sends Next on each page
 * to that page's check.
 */
#include "ui/wizard/UNTo1Wizard.h"

#include "engine/UProgressBatchOutputer.h"
#include "model/UConvertSession.h"
#include "model/UConvertTypeOptions.h"
#include "ui/wizard/UConvertSessionExecuteController.h"
#include "ui/wizard/UConvertSessionViewConfiguration.h"
#include "ui/wizard/UConvertUIPackage.h"
#include "ui/wizard/UDataConvertController.h"
#include "ui/wizard/UOutputAllDlg.h"
#include "ui/wizard/UPreviewSummaryDlg.h"
#include "ui/wizard/USetTableDlg.h"

TNTo1Wizard::TNTo1Wizard(TConvertSessionObjectFactory& factory, TSessionManager& manager, QWidget* parent)
    : TNItemWizard(factory, manager, "TableSetToTable", parent), FDestPage(new TSetTableDlg(this))
{
    AddPage(FDestPage, "Target", "Set Target");
    AddSummaryPages(new TPreviewSummaryDlg(this));
    // The outputer can only be built after AddSummaryPages, which creates the run page whose
    // BatchView it draws on.
    Configure();
    FBatch = std::make_unique<TProgressBatchOutputer>(
        OutputAllPage().BatchView, TConvertTypeOptions::ItemsNoun(Session().ConvertTypeOptions().SourceType));
    Configuration().Execute().BatchOutputer = FBatch.get();
}

TNTo1Wizard::~TNTo1Wizard()
{
    // Cleared so that the execute controller keeps no pointer to the outputer FBatch is about to
    // destroy.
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
    // The summary and run pages have no check, so leaving them is always allowed.
    switch (page) {
    case pgSource:
        return LeaveSourceSet();
    case pgDest:
        return LeaveDestTable();
    default:
        return true;
    }
}
