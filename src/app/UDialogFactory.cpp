/*
 * Keeps the dialogs and wizard that the entry point installs as callbacks in one process-wide
 * record and shows them on request. A piece left uninstalled yields a message box instead, except
 * the start-task dialog at launch, which is then skipped silently.
 */
#include "app/UDialogFactory.h"

#include "app/UAppSettings.h"
#include "log/UMessageBox.h"

namespace {

struct TInstalled {
    TDialogFactory::TDialog StartTask;
    TDialogFactory::TDialog TaskList;
    TDialogFactory::TDialog BatchFile;
    TDialogFactory::TWizard Wizard;
};

TInstalled& Installed()
{
    static TInstalled installed;
    return installed;
}

void Show(const TDialogFactory::TDialog& dialog, const std::string& name)
{
    if (dialog)
        dialog();
    else
        ShowMessageBox("The " + name + " is not part of this version of Tabrelay.");
}

} // namespace

void TDialogFactory::SetStartTaskDialog(TDialog dialog)
{
    Installed().StartTask = std::move(dialog);
}

void TDialogFactory::SetTaskListDialog(TDialog dialog)
{
    Installed().TaskList = std::move(dialog);
}

void TDialogFactory::SetBatchFileDialog(TDialog dialog)
{
    Installed().BatchFile = std::move(dialog);
}

void TDialogFactory::SetWizard(TWizard wizard)
{
    Installed().Wizard = std::move(wizard);
}

void TDialogFactory::ShowStartTaskOnce()
{
    if (!TAppSettings::ShowLaunch || FStartTaskShown)
        return;
    // Marked shown before the call, so this factory offers it at most once, even when none is
    // installed or the dialog throws.
    FStartTaskShown = true;
    // Nothing to offer yet is no reason to bother the user at start.
    if (Installed().StartTask)
        Installed().StartTask();
}

void TDialogFactory::ShowStartTask()
{
    Show(Installed().StartTask, "start-task dialog");
}

void TDialogFactory::ShowTaskList()
{
    Show(Installed().TaskList, "scheduled-task list");
}

void TDialogFactory::ShowBatchFile()
{
    Show(Installed().BatchFile, "batch-file dialog");
}

void TDialogFactory::RunWizard(const std::string& convertType, const std::string& sessionFile)
{
    if (Installed().Wizard)
        Installed().Wizard(convertType, sessionFile);
    else if (sessionFile.empty())
        ShowMessageBox("The transfer wizard is not part of this version of Tabrelay.");
    else
        ShowMessageBox("The transfer wizard is not part of this version of Tabrelay. Run the session from the "
                       "command line: tabrelay session=\"" +
                       sessionFile + "\" logfile=<log file>");
}
