/*
 * Base of the many-table wizards. The constructor adds the source set page first; each subclass
 * then adds its own pages and calls AddSummaryPages, and BindCommonPackages ties the shared
 * packages to those pages. SourceSet narrows the session's source set and throws ETabrelayError
 * when it is not a set of items. LeaveSourceSet is what Next runs on the source page.
 */
#include "ui/wizard/UNItemWizard.h"

#include "model/UConvertSession.h"
#include "model/UNItemSourceSetOptions.h"
#include "ui/common/UQtText.h"
#include "ui/wizard/UConvertExecuteUIPackage.h"
#include "ui/wizard/UConvertSessionViewConfiguration.h"
#include "ui/wizard/UConvertUIPackage.h"
#include "ui/wizard/UDataConvertController.h"
#include "ui/wizard/UOutputAllDlg.h"
#include "ui/wizard/UPreviewSummaryDlg.h"
#include "ui/wizard/USelectSourceDBSchemaDlg.h"
#include "util/UExceptions.h"

#include <QPlainTextEdit>

TNItemWizard::TNItemWizard(TConvertSessionObjectFactory& factory, TSessionManager& manager,
                           const std::string& convertType, QWidget* parent)
    : TConvertWizard(factory, manager, convertType, parent), FSourcePage(new TSelectSourceDBSchemaDlg(this))
{
    AddPage(FSourcePage, "Open Source", "Open Source Set");
}

TNItemSourceSetOptions& TNItemWizard::SourceSet() const
{
    // dynamic_cast gives null for any other kind of source, and the error then names that kind's
    // ClassName.
    auto* set = dynamic_cast<TNItemSourceSetOptions*>(&Session().SourceSet());
    if (!set)
        throw ETabrelayError("TNItemWizard needs a set of source items, not " + Session().SourceSet().ClassName());
    return *set;
}

void TNItemWizard::AddSummaryPages(TPreviewSummaryDlg* summary)
{
    // FSummaryPage and FOutputAll stay null until this runs, so it must come before
    // BindCommonPackages, which binds to both.
    FSummaryPage = summary;
    AddPage(FSummaryPage, "Summary", "Summary");
    FOutputAll = new TOutputAllDlg(this);
    AddOutputPage(FOutputAll);
}

void TNItemWizard::BindCommonPackages()
{
    TConvertUIPackage& package = Package();
    package.SourceArea().Bind(*FSourcePage);
    package.Misc().Bind(*FSummaryPage);
    package.RowsSelect().Bind(*FSummaryPage);
    package.Execute().Bind(*FOutputAll);
}

bool TNItemWizard::LeaveSourceSet()
{
    // The options are saved before Validate so the check sees what the page shows; when the check
    // fails the wizard stays on the page.
    TDataConvertController& source = Configuration().SourceSet();
    source.SaveSessionOptions();
    if (!source.Validate())
        return false;
    // Item 0 is made the current table before SaveAndNotify tells the later pages.
    SourceSet().SelectItem(0);
    source.SaveAndNotify();
    return true;
}

void TNItemWizard::ShowSummary()
{
    // The summary memo is replaced, not appended to, each time the summary is shown.
    FSummaryPage->memSummary->setPlainText(ToDisplayText(Session().Description()));
}
