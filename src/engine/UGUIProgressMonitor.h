#pragma once

#include "engine/UProgressMonitor.h"

#include <functional>

class TProgressMonitorView;

// The window's progress display: the bar, the count against the total with
// elapsed and remaining time, the percentage and a message, drawn on a view
// the window provides (borrowed). An unknown total (-1) lets the bar grow
// with the count.
class TGUIProgressMonitor final : public TProgressMonitor {
public:
    explicit TGUIProgressMonitor(TProgressMonitorView& view);

    void SetTotal(std::int32_t total) override;
    void Update(std::int32_t done) override;
    void Finish(std::int32_t done) override;
    void Reset() override;
    void ShowMessage(const std::string& text) override;
    void ShowStatus(const std::string& text) override;
    // The status so far + "    " + text.
    void AppendStatus(const std::string& text);

    std::int32_t Total() const { return FTotal; }
    bool TotalUnknown() const { return FTotalUnknown; }
    const std::string& StatusText() const { return FStatus; }

    // The tick source of elapsed times (TConvertStatus::CurrentTick).
    std::function<double()> Now;

private:
    void SetPosition(std::int32_t position);
    void ShowPercent(std::int32_t done);

    TProgressMonitorView& FView;
    std::int32_t FTotal = 0;
    bool FTotalUnknown = false;
    std::int32_t FBarMaximum = 0;
    std::string FStatus;
};
