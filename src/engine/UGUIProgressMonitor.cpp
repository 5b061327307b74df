/*
 * Drives a window's progress view from a converter's row counts. SetTotal fixes the bar range or
 * marks the total unknown (-1), in which case each update stretches the bar just past the count.
 * Update draws only every Step rows, setting the bar, the percentage and a status line with
 * elapsed and remaining time. Finish puts the final position. The status text is kept so that
 * AppendStatus can add to it.
 */
#include "engine/UGUIProgressMonitor.h"

#include "engine/UConvertStatus.h"
#include "engine/UDuration.h"
#include "engine/UProgressMonitorView.h"

#include <algorithm>
#include <cstdio>

TGUIProgressMonitor::TGUIProgressMonitor(TProgressMonitorView& view) : Now(&TConvertStatus::CurrentTick), FView(view)
{
    // The view is cleared as soon as the monitor is made, so old text from an earlier run does not
    // show.
    Reset();
}

void TGUIProgressMonitor::SetTotal(std::int32_t total)
{
    FTotal = total;
    FTotalUnknown = total == -1;
    FBarMaximum = FTotalUnknown ? 0 : total;
    FView.SetBarMaximum(FBarMaximum);
}

void TGUIProgressMonitor::SetPosition(std::int32_t position)
{
    if (FTotalUnknown) {
        // The maximum is kept one past the position, so an open-ended bar never looks complete:
        // position 50 gives maximum 51.
        FBarMaximum = position + 1;
        FView.SetBarMaximum(FBarMaximum);
    }
    FView.SetBarPosition(std::clamp(position, 0, std::max(0, FBarMaximum)));
}

void TGUIProgressMonitor::ShowPercent(std::int32_t done)
{
    char text[32];
    // Called only when FTotal > 0; for example 50 of 200 shows "25 %".
    std::snprintf(text, sizeof text, "%.0f %%", done * 100.0 / FTotal);
    FView.SetPercentText(text);
}

void TGUIProgressMonitor::Update(std::int32_t done)
{
    // Refreshing on every row would slow the row loop down.
    if (done % std::max(1, Step) != 0)
        return;
    SetPosition(done);
    std::string totalText;
    if (FTotal > 0) {
        ShowPercent(done);
        totalText = std::to_string(FTotal);
    } else {
        // With an unknown or zero total the status reads as a lower bound, for example "> 300".
        totalText = "> " + std::to_string(done);
    }
    const double elapsed = Now() - StartTick;
    ShowStatus(std::to_string(done) + " " + Unit + " / " + totalText + " " + Unit + "    Elapsed: " +
               FormatDuration(elapsed) + "    Remaining: " + FormatDuration(RemainingMs(elapsed, done, FTotal)));
}

void TGUIProgressMonitor::Finish(std::int32_t done)
{
    SetPosition(done);
    if (FTotalUnknown) {
        // The open-ended bar's maximum drops to the final count, so the bar ends full.
        FBarMaximum = done;
        FView.SetBarMaximum(FBarMaximum);
    }
    if (FTotal > 0)
        ShowPercent(done);
}

void TGUIProgressMonitor::Reset()
{
    FView.SetBarPosition(0);
    ShowStatus("");
    FView.SetPercentText("");
    ShowMessage("");
}

void TGUIProgressMonitor::ShowMessage(const std::string& text)
{
    FView.SetMessageText(text);
}

void TGUIProgressMonitor::ShowStatus(const std::string& text)
{
    FStatus = text;
    FView.SetStatusText(text);
}

void TGUIProgressMonitor::AppendStatus(const std::string& text)
{
    ShowStatus(FStatus + "    " + text);
}
