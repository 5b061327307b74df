/*
 * Turns the batch run's per-unit events into a count of units on the progress monitor. Each unit
 * sets its source first, which clears the previous destination. Progress therefore shows only once
 * both names of the same unit are known. Each outcome other than "Failed" raises FDone, and Reset
 * clears the names and the count for a new batch.
 */
#include "engine/UProgressBatchOutputer.h"

TProgressBatchOutputer::TProgressBatchOutputer(TProgressMonitorView& view, const std::string& unit) : Monitor(view)
{
    Monitor.Unit = unit;
    Monitor.Step = 1;
}

void TProgressBatchOutputer::SetItemSource(const std::string& name)
{
    FSource = name;
    FDest.clear();
}

void TProgressBatchOutputer::SetItemStatus(const std::string& outcome)
{
    if (outcome != "Failed")
        ++FDone;
    ShowProgress();
}

void TProgressBatchOutputer::SetItemRows(std::int32_t /*rows*/)
{
    // The display counts units, not rows.
    ShowProgress();
}

void TProgressBatchOutputer::SetItemDest(const std::string& name)
{
    FDest = name;
    ShowProgress();
}

void TProgressBatchOutputer::ShowProgress()
{
    if (!FSource.empty() && !FDest.empty())
        Monitor.Update(FDone);
}

void TProgressBatchOutputer::Reset()
{
    Monitor.Reset();
    // The start tick is taken at Reset, so the elapsed time covers the whole batch.
    Monitor.StartTick = Monitor.Now();
    FSource.clear();
    FDest.clear();
    FDone = 0;
}

void TProgressBatchOutputer::SetItemCount(std::int32_t count)
{
    Monitor.SetTotal(count);
}

void TProgressBatchOutputer::SetTotalRecords(std::int32_t count)
{
    Monitor.AppendStatus("Total Records: " + std::to_string(count));
}

void TProgressBatchOutputer::ShowMessage(const std::string& text)
{
    Monitor.ShowMessage(text);
}
