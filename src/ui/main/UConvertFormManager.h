#pragma once

#include "ui/main/UMDIFormManager.h"

class QWidget;
class TDialogFactory;

// Adds the transfer program's own windows: the task list and the log.
class TConvertFormManager : public TMDIFormManager {
public:
    TConvertFormManager(TMDIPager& pager, TDialogFactory& dialogs, QWidget& mainWindow)
        : TMDIFormManager(pager), FDialogs(dialogs), FMainWindow(mainWindow)
    {
    }

    void ShowTaskList();
    // The in-memory debug log, modal.
    void ShowLog();

protected:
    QWidget& MainWindow() const { return FMainWindow; }

private:
    TDialogFactory& FDialogs;
    QWidget& FMainWindow;
};
