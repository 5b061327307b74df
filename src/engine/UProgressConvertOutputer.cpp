/*
 * Shows one unit's conversion on a progress monitor and, when one is given, on an on-screen log
 * view, while the base class still appends each line to the log file. DoStart sizes the bar from
 * TotalRows, and DoProgress moves it by ConvertedRows. DoEnd writes the closing summary to both
 * the status bar and the log. It then shows a message when an error text or Message is set.
 */
#include "engine/UProgressConvertOutputer.h"

#include "engine/UConvertStatus.h"
#include "engine/UDuration.h"
#include "engine/UOutputLogView.h"

TProgressConvertOutputer::TProgressConvertOutputer(TProgressMonitorView& monitorView, TOutputLogView* logView)
    : Monitor(monitorView), FLogView(logView)
{
}

std::int32_t TProgressConvertOutputer::ProgressStep(std::int32_t totalRows)
{
    // For 5000 rows the step is (5000 + 99) / 100 = 50, about a hundred updates; below 100 rows
    // each row counts, and above 10000 rows the step stays 100.
    if (totalRows < 100)
        return 1;
    if (totalRows <= 10000)
        return (totalRows + 99) / 100;
    return 100;
}

void TProgressConvertOutputer::Clear()
{
    if (FLogView)
        FLogView->Clear();
    Monitor.Reset();
}

void TProgressConvertOutputer::WriteLine(const std::string& text)
{
    if (FLogView)
        FLogView->AddLine(text);
    TConvertOutputer::WriteLine(text);
}

void TProgressConvertOutputer::DoError()
{
    WriteLine(Status->ErrorText);
}

void TProgressConvertOutputer::DoStart()
{
    Monitor.StartTick = Monitor.Now();
    Monitor.SetTotal(Status->TotalRows);
    Monitor.Step = ProgressStep(Status->TotalRows);
    Monitor.Update(0);
}

void TProgressConvertOutputer::DoProgress()
{
    Monitor.Update(Status->ConvertedRows);
}

void TProgressConvertOutputer::DoEnd()
{
    Monitor.SetTotal(Status->TotalRows);
    Monitor.Finish(Status->ConvertedRows);
    std::string line =
        std::to_string(Status->ConvertedRows) + " records" + ",    Elapsed: " + FormatDuration(Status->ElapsedMs());
    if (!Status->SourceDesc.empty() && !Status->DestDesc.empty())
        line += ".    " + Status->SourceDesc + ",    " + Status->DestDesc;
    line += ".    ";
    if (Status->ErrorCount > 0)
        line += std::to_string(Status->ErrorCount) + " rows can not convert.";
    Monitor.ShowStatus(line);
    WriteLine(line);

    std::string message;
    if (!Status->ErrorText.empty())
        message = "Error, please see log.    ";
    message += Status->Message;
    if (!message.empty())
        Monitor.ShowMessage(message);
}
