#pragma once

class QWidget;
class TBatchFileCreator;

// Installs the dialogs that turn a session into an unattended job (the
// batch-file dialog, the task list, the start-task dialog) behind the
// core's hooks while it lives, over `parent` (the main window), and takes
// them away again.
class TJobDialogs {
public:
    // `creator` is the application's logon batch-file creator, borrowed.
    TJobDialogs(QWidget& parent, TBatchFileCreator& creator);
    ~TJobDialogs();
    TJobDialogs(const TJobDialogs&) = delete;
    TJobDialogs& operator=(const TJobDialogs&) = delete;

private:
    TBatchFileCreator& FCreator;
};
