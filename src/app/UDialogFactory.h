#pragma once

#include <functional>
#include <string>

// The main window's shared dialogs that come from other parts of the window:
// each part installs its dialog when the window run starts, so the main
// window calls them without knowing their classes. A dialog not installed
// says so when asked for, instead of doing nothing.
class TDialogFactory {
public:
    using TDialog = std::function<void()>;
    // Opens a transfer wizard of the convert type ("TableToTable", ...),
    // started empty or, with a session file, loading and running it.
    using TWizard = std::function<void(const std::string& convertType, const std::string& sessionFile)>;

    static void SetStartTaskDialog(TDialog dialog);
    static void SetTaskListDialog(TDialog dialog);
    static void SetBatchFileDialog(TDialog dialog);
    static void SetWizard(TWizard wizard);

    // The start-task dialog once per run, and only when the user wants it
    // offered at start ("NotShowLaunch" not set).
    void ShowStartTaskOnce();
    void ShowStartTask();
    void ShowTaskList();
    void ShowBatchFile();
    void RunWizard(const std::string& convertType, const std::string& sessionFile);

private:
    bool FStartTaskShown = false;
};
