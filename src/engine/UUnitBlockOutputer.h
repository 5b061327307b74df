#pragma once

#include "engine/UConvertOutputer.h"
#include "engine/UConvertStatus.h"

#include <atomic>
#include <cstdint>
#include <functional>

class TLogCapture;

// The outputer of a unit that runs beside others: what it would write goes
// into the unit's capture, to be written by the run's own outputer when the
// unit ends (its status events fire there again with this unit's figures).
// Progress is not kept but counted, for a display of the units in flight
// that reads it from another thread.
class TUnitBlockOutputer : public TConvertOutputer {
public:
    // All borrowed: the capture of the unit's thread, the run's outputer and
    // the status it is bound to.
    TUnitBlockOutputer(TLogCapture& capture, TOutputer& target, TConvertStatus& targetStatus);

    void WriteLine(const std::string& text) override;
    void DoError() override { Keep(&TConvertStatus::OnError); }
    void DoMessage() override { Keep(&TConvertStatus::OnMessage); }
    void DoStart() override;
    void DoEnd() override { Keep(&TConvertStatus::OnEnd); }
    void DoProgress() override;

    // Called on the unit's thread when its rows start.
    std::function<void()> OnRowsStart;
    std::atomic<std::int32_t> ConvertedRows = 0;
    std::atomic<std::int32_t> TotalRows = 0;

private:
    void Keep(TConvertStatus::TEvent TConvertStatus::*event);

    TLogCapture& FCapture;
    TOutputer& FTarget;
    TConvertStatus& FTargetStatus;
};
