#pragma once

#include <functional>
#include <string>

class TTaskSession;

// Asks about unsaved changes and saves a session under a name the user
// chooses. The questions and dialogs belong to the window, which sets the
// hooks; without a hook the question is answered "No" and the dialog is
// cancelled, so unattended use never blocks.
class TSessionManager {
public:
    // What the "Save Session" dialog shows and what the user chose.
    struct TSaveRequest {
        std::string Label;
        std::string FileName;
        std::string FileFilter;
        std::string DefaultExt;
        // Set by the dialog when the user chose "Save && Make Batch File".
        bool MakeBatchFile = false;
    };

    // A Yes/No question; true for Yes.
    std::function<bool(const std::string& question)> Ask;
    // The save dialog (it checks the name, see TSessionFile); false when
    // cancelled.
    std::function<bool(TSaveRequest& request)> ShowSaveDialog;
    // The logon batch-file dialog for a saved session file.
    std::function<void(const std::string& sessionFile)> ShowBatchFileDialog;

    // Not blank, changed, and the user wants it saved.
    bool AskSaveChanged(const TTaskSession& session) const;
    // True when the user saved and the session's file exists; false when
    // the dialog was cancelled, even when an earlier file exists.
    bool SaveSessionAs(TTaskSession& session) const;
};
