#pragma once

#include "log/UMessageBox.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

class QApplication;

// The one application object of a ui test process (offscreen platform unless
// QT_QPA_PLATFORM says otherwise, the Oracle stand-in as the Oracle back
// end), created on first use.
QApplication& UiTestApp();

// Stands in for the modal boxes while it lives: every message box and input
// box is recorded and answered from the queued answers, in order; once they
// run out, with the cautious answer (Cancel, No, OK for a plain message, no
// text for an input box). Exception reports are recorded too.
class TScriptedDialogs {
public:
    TScriptedDialogs();
    ~TScriptedDialogs();
    TScriptedDialogs(const TScriptedDialogs&) = delete;
    TScriptedDialogs& operator=(const TScriptedDialogs&) = delete;

    std::deque<TMessageAnswer> Answers;
    std::deque<std::optional<std::string>> Inputs;

    std::vector<TMessageBoxRequest> Messages;
    std::vector<TInputBoxRequest> InputRequests;
    std::vector<std::string> Reports;

    // The texts of the recorded message boxes, in order.
    std::vector<std::string> Texts() const;
};
