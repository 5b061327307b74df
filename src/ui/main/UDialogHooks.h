#pragma once

// Puts the window's message, input and exception-report boxes behind the
// core's hooks for as long as it lives, and takes them away again (also when
// an exception leaves the window run).
class TDialogHooks {
public:
    TDialogHooks();
    ~TDialogHooks();
    TDialogHooks(const TDialogHooks&) = delete;
    TDialogHooks& operator=(const TDialogHooks&) = delete;
};
