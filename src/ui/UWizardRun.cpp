/*
 * Runs the one-to-one wizard, started fresh or from a saved session file, but only for the
 * TableToTable and QueryToTable convert types; any other type gets just a message box.
 */
#include "ui/UWizardRun.h"

#include "log/UMessageBox.h"
#include "ui/U1To1Wizard.h"

void RunConvertWizard(TConvertSessionObjectFactory& factory, TSessionManager& manager, const std::string& convertType,
                      const std::string& sessionFile, QWidget* parent)
{
    if (convertType != "TableToTable" && convertType != "QueryToTable") {
        ShowMessageBox("The " + convertType + " wizard is not part of this version of Tabrelay.");
        return;
    }
    T1To1Wizard wizard(factory, manager, convertType, parent);
    if (sessionFile.empty())
        wizard.Start();
    else
        wizard.OpenSession(sessionFile);
}
