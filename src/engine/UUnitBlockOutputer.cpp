/*
 * Turns each line and status event of a parallel unit into an entry of the unit's capture, so the
 * run's outputer and status receive them later and in order. Progress is not captured; it only
 * updates the two atomic counters that another thread reads.
 */
#include "engine/UUnitBlockOutputer.h"

#include "log/ULogCapture.h"

TUnitBlockOutputer::TUnitBlockOutputer(TLogCapture& capture, TOutputer& target, TConvertStatus& targetStatus)
    : FCapture(capture), FTarget(target), FTargetStatus(targetStatus)
{
}

void TUnitBlockOutputer::WriteLine(const std::string& text)
{
    // The text is copied into the entry, but the target is held by reference, so it must outlive
    // the capture's replay.
    FCapture.Add([&target = FTarget, text] { target.WriteLine(text); });
}

void TUnitBlockOutputer::DoStart()
{
    ConvertedRows = 0;
    TotalRows = Status->TotalRows;
    if (OnRowsStart)
        OnRowsStart();
    Keep(&TConvertStatus::OnStart);
}

void TUnitBlockOutputer::DoProgress()
{
    ConvertedRows = Status->ConvertedRows;
    TotalRows = Status->TotalRows;
}

void TUnitBlockOutputer::Keep(TConvertStatus::TEvent TConvertStatus::*event)
{
    TConvertStatus figures;
    figures.AssignFigures(*Status);
    // On replay, StartTick moves forward by the time waited. Figures kept 2 s before being written
    // therefore show the same elapsed time as at the event.
    const double keptAt = TConvertStatus::CurrentTick();
    FCapture.Add([&status = FTargetStatus, figures, keptAt, event]() mutable {
        // Elapsed times as they were when the event came, not when it is written.
        figures.StartTick += TConvertStatus::CurrentTick() - keptAt;
        status.AssignFigures(figures);
        status.FireEvent(event);
    });
}
