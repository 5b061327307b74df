#pragma once

#include <string>

// The widgets of a progress display as the window provides them: a bar and
// three labels. The status and message labels show their text also as
// hint; the message label is drawn in blue.
class TProgressMonitorView {
public:
    virtual ~TProgressMonitorView() = default;

    virtual void SetBarMaximum(int maximum) = 0;
    virtual void SetBarPosition(int position) = 0;
    virtual void SetStatusText(const std::string& text) = 0;
    virtual void SetPercentText(const std::string& text) = 0;
    virtual void SetMessageText(const std::string& text) = 0;
};
