/*
 * Chooses the wizard class for a convert type. An empty session file starts the wizard fresh, and
 * any other file is opened as a session. The wizard is destroyed when the function returns.
 */
#include "ui/wizard/UWizardRun.h"

#include "log/UMessageBox.h"
#include "ui/wizard/U1To1Wizard.h"
#include "ui/wizard/UNTo1Wizard.h"
#include "ui/wizard/UNToNWizard.h"

#include <memory>

void RunConvertWizard(TConvertSessionObjectFactory& factory, TSessionManager& manager, const std::string& convertType,
                      const std::string& sessionFile, QWidget* parent)
{
    std::unique_ptr<TConvertWizard> wizard;
    // Both single-table types share one wizard class, which is given the type to tell them apart.
    if (convertType == "TableToTable" || convertType == "QueryToTable")
        wizard = std::make_unique<T1To1Wizard>(factory, manager, convertType, parent);
    else if (convertType == "TableSetToTable")
        wizard = std::make_unique<TNTo1Wizard>(factory, manager, parent);
    else if (convertType == "TableSetToTableSet")
        wizard = std::make_unique<TNToNWizard>(factory, manager, parent);
    else {
        // Any other type gets this message and no wizard.
        ShowMessageBox("The " + convertType + " wizard is not part of this version of Tabrelay.");
        return;
    }
    if (sessionFile.empty())
        wizard->Start();
    else
        wizard->OpenSession(sessionFile);
}
