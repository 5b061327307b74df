#pragma once

#include "engine/UConvertOutputer.h"
#include "engine/UGUIProgressMonitor.h"

#include <cstdint>

class TOutputLogView;
class TProgressMonitorView;

// The window's outputer: drives a progress display through the unit and
// sends every line to the execute page's log view and the log file.
class TProgressConvertOutputer : public TConvertOutputer {
public:
    // Both borrowed; the log view may be absent.
    TProgressConvertOutputer(TProgressMonitorView& monitorView, TOutputLogView* logView);

    void Clear() override;
    void WriteLine(const std::string& text) override;
    void DoError() override;
    void DoMessage() override {}
    void DoStart() override;
    void DoEnd() override;
    void DoProgress() override;

    // The rows between refreshes of the display: about a hundred refreshes
    // for a mid-sized unit, one per hundred rows for a large one.
    static std::int32_t ProgressStep(std::int32_t totalRows);

    TGUIProgressMonitor Monitor;

private:
    TOutputLogView* FLogView;
};
