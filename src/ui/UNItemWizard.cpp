/*
 * Base steps of the wizards over many source tables. The constructor adds the source set page and
 * its schema choice controller. A subclass then adds its own pages and calls AddSummaryPages for
 * the summary and run pages. SourceSet and the chooser check throw when the session holds other
 * option types.
 */
#include "ui/UNItemWizard.h"

#include "db/UDBDictionary.h"
#include "db/UDBObjectFactory.h"
#include "model/UConvertSession.h"
#include "model/UConvertSessionObjectFactory.h"
#include "model/UNItemSourceSetOptions.h"
#include "model/USchemaChoiceOptions.h"
#include "ui/UConvertMiscController.h"
#include "ui/UConvertRowsSelectController.h"
#include "ui/UConvertSessionViewConfiguration.h"
#include "ui/UOutputAllDlg.h"
#include "ui/UPreviewSummaryDlg.h"
#include "ui/UQtText.h"
#include "ui/USchemaChoiceController.h"
#include "ui/USelectSourceDBSchemaDlg.h"
#include "util/UExceptions.h"

#include <QPlainTextEdit>

TNItemWizard::TNItemWizard(TConvertSessionObjectFactory& factory, TSessionManager& manager,
                           const std::string& convertType, QWidget* parent)
    : TConvertWizard(factory, manager, convertType, parent), FSourcePage(new TSelectSourceDBSchemaDlg(this))
{
    // The chooser must be a schema choice; any other kind throws before a page is added.
    auto* chooser = dynamic_cast<TSchemaChoiceOptions*>(&SourceSet().Chooser());
    if (!chooser)
        throw ETabrelayError("TNItemWizard needs a schema of source tables, not " + SourceSet().Chooser().ClassName());
    AddPage(FSourcePage, "Open Source", "Open Source Set");
    // The configuration owns the controller; FSource only borrows it.
    FSource = &Configuration().Add(std::make_unique<TSchemaChoiceController>(
        *chooser, *FSourcePage, factory.SourceFactory().GetDictionary().GetSchemas()));
}

TNItemSourceSetOptions& TNItemWizard::SourceSet() const
{
    auto* set = dynamic_cast<TNItemSourceSetOptions*>(&Session().SourceSet());
    if (!set)
        throw ETabrelayError("TNItemWizard needs a set of source items, not " + Session().SourceSet().ClassName());
    return *set;
}

void TNItemWizard::AddSummaryPages(TPreviewSummaryDlg* summary)
{
    FSummaryPage = summary;
    AddPage(FSummaryPage, "Summary", "Summary");
    TConvertSession& session = Session();
    Configuration().Add(std::make_unique<TConvertRowsSelectController>(session.RowsSelectOptions(), *FSummaryPage));
    Configuration().Add(std::make_unique<TConvertMiscController>(session.MiscOptions(), *FSummaryPage));
    FOutputAll = new TOutputAllDlg(this);
    AddOutputPage(FOutputAll);
}

bool TNItemWizard::LeaveSourceSet()
{
    // The choice is saved before Validate because CheckInput works on the model. A failed check
    // keeps the user on the page.
    FSource->SaveSessionOptions();
    if (!FSource->Validate())
        return false;
    // Item 0 makes the first source table the current one for the later pages.
    SourceSet().SelectItem(0);
    FSource->SaveAndNotify();
    return true;
}

void TNItemWizard::ShowSummary()
{
    // The session description has CR LF line ends; ToDisplayText turns them into LF for the
    // editor.
    FSummaryPage->memSummary->setPlainText(ToDisplayText(Session().Description()));
}
