/*
 * Builds a wizard of four pages: a source page chosen by the convert type's SourceType, the
 * destination table page, the summary and the output page. BindPackages attaches each area of the
 * UI package to the page that holds its widgets. Leave decides whether the user may move on from a
 * page.
 */
#include "ui/wizard/U1To1Wizard.h"

#include "model/UConvertSession.h"
#include "model/UConvertTypeOptions.h"
#include "ui/common/UQtText.h"
#include "ui/wizard/UConvertExecuteUIPackage.h"
#include "ui/wizard/UConvertSessionViewConfiguration.h"
#include "ui/wizard/UConvertUIPackage.h"
#include "ui/wizard/UDataConvertController.h"
#include "ui/wizard/UOpenQueryDlg.h"
#include "ui/wizard/UOpenTableDlg.h"
#include "ui/wizard/UOutputDlg.h"
#include "ui/wizard/UPreviewSummaryDlg.h"
#include "ui/wizard/USetTableDlg.h"

#include <QPlainTextEdit>

namespace {

QWidget* NewSourcePage(const std::string& sourceType, QWidget* parent)
{
    if (sourceType == "Query")
        return new TOpenQueryDlg(parent);
    return new TOpenTableDlg(parent);
}

} // namespace

T1To1Wizard::T1To1Wizard(TConvertSessionObjectFactory& factory, TSessionManager& manager,
                         const std::string& convertType, QWidget* parent)
    : TConvertWizard(factory, manager, convertType, parent),
      FSourcePage(NewSourcePage(Session().ConvertTypeOptions().SourceType, this)), FDestPage(new TSetTableDlg(this)),
      FSummaryPage(new TPreviewSummaryDlg(this))
{
    AddPage(FSourcePage, "Source", "Open Source");
    AddPage(FDestPage, "Target", "Set Target");
    AddPage(FSummaryPage, "Summary", "Summary");
    AddOutputPage(new TOutputDlg(this));
    // Configure comes only after every page has been added.
    Configure();
}

void T1To1Wizard::BindPackages()
{
    // The destination page serves both DestArea and FieldMap, and the summary page serves three
    // packages.
    TConvertUIPackage& package = Package();
    package.SourceArea().Bind(*FSourcePage);
    package.DestArea().Bind(*FDestPage);
    package.FieldMap().Bind(*FDestPage);
    package.RowsSelect().Bind(*FSummaryPage);
    package.Misc().Bind(*FSummaryPage);
    package.Preview().Bind(*FSummaryPage);
    package.Execute().Bind(OutputPage());
}

bool T1To1Wizard::Leave(int page)
{
    // Returning false keeps the wizard on the page. The source page checks its source set, the
    // destination page goes through LeaveDestTable, and every other page passes.
    switch (page) {
    case pgSource:
        return Configuration().SourceSet().Validate();
    case pgDest:
        return LeaveDestTable();
    default:
        return true;
    }
}

void T1To1Wizard::ShowSummary()
{
    // The summary shows the session's description.
    FSummaryPage->memSummary->setPlainText(ToDisplayText(Session().Description()));
}
