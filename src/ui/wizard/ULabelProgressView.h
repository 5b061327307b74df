#pragma once

#include "engine/UProgressMonitorView.h"

class QLabel;
class QProgressBar;

// A progress display over a bar and its status, percent and message
// labels, drawn at once (it moves once per unit, not per row).
class TLabelProgressView : public TProgressMonitorView {
public:
    // The widgets are borrowed.
    TLabelProgressView(QProgressBar& bar, QLabel& status, QLabel& percent, QLabel& message);

    void SetBarMaximum(int maximum) override;
    void SetBarPosition(int position) override;
    void SetStatusText(const std::string& text) override;
    void SetPercentText(const std::string& text) override;
    void SetMessageText(const std::string& text) override;

private:
    QProgressBar& FBar;
    QLabel& FStatus;
    QLabel& FPercent;
    QLabel& FMessage;
};
