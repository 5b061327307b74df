/*
 * Passes the task list on to the dialog factory and shows the current debug text in a modal viewer
 * over the main window.
 */
#include "ui/main/UConvertFormManager.h"

#include "app/UDialogFactory.h"
#include "log/UDebugHelper.h"
#include "ui/main/ULogViewerForm.h"

void TConvertFormManager::ShowTaskList()
{
    FDialogs.ShowTaskList();
}

void TConvertFormManager::ShowLog()
{
    TLogViewerForm viewer(QString::fromStdString(TDebugHelper::GetDebugText()), &FMainWindow);
    viewer.exec();
}
