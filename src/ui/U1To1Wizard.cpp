/*
 * Builds the one-to-one conversion wizard: source, target and summary pages plus an output page,
 * then binds each area of the convert package to the page that shows it. The source page is a
 * query page or a table page depending on the session's source type. Leave checks a page before it
 * is left, and ShowSummary fills the summary text from the session.
 */
#include "ui/U1To1Wizard.h"

#include "model/UConvertSession.h"
#include "model/UConvertTypeOptions.h"
#include "ui/UConvertExecuteUIPackage.h"
#include "ui/UConvertSessionViewConfiguration.h"
#include "ui/UConvertUIPackage.h"
#include "ui/UDataConvertController.h"
#include "ui/UOpenQueryDlg.h"
#include "ui/UOpenTableDlg.h"
#include "ui/UOutputDlg.h"
#include "ui/UPreviewSummaryDlg.h"
#include "ui/UQtText.h"
#include "ui/USetTableDlg.h"

#include <QPlainTextEdit>

namespace {

QWidget* NewSourcePage(const std::string& sourceType, QWidget* parent)
{
    // Any source type other than exactly "Query" gets the table page.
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
    // The pages are added before Configure, so the configuration they need already exists.
    AddPage(FSourcePage, "Source", "Open Source");
    AddPage(FDestPage, "Target", "Set Target");
    AddPage(FSummaryPage, "Summary", "Summary");
    AddOutputPage(new TOutputDlg(this));
    Configure();
}

void T1To1Wizard::BindPackages()
{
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
    switch (page) {
    case pgSource:
        // Leaving the source page is allowed only when the source settings validate; other pages
        // other than the target always allow leaving.
        return Configuration().SourceSet().Validate();
    case pgDest:
        return LeaveDestTable();
    default:
        return true;
    }
}

void T1To1Wizard::ShowSummary()
{
    FSummaryPage->memSummary->setPlainText(ToDisplayText(Session().Description()));
}
