/*
 * Takes a unit's status through its start and end on a monotonic millisecond clock, setting the
 * figures before each event fires.
 */
#include "engine/UConvertStatus.h"

#include <chrono>

void TConvertStatus::Start()
{
    // The figures are reset before OnStart so listeners see a fresh unit; TotalRows and the
    // descriptions are left as they are.
    ConvertedRows = 0;
    ErrorCount = 0;
    Message.clear();
    ErrorText.clear();
    StartTick = CurrentTick();
    Fire(OnStart);
}

void TConvertStatus::End()
{
    EndTick = CurrentTick();
    Fire(OnEnd);
}

void TConvertStatus::AssignFigures(const TConvertStatus& other)
{
    TotalRows = other.TotalRows;
    ConvertedRows = other.ConvertedRows;
    ErrorCount = other.ErrorCount;
    StartTick = other.StartTick;
    EndTick = other.EndTick;
    Message = other.Message;
    ErrorText = other.ErrorText;
    SourceDesc = other.SourceDesc;
    DestDesc = other.DestDesc;
}

double TConvertStatus::ElapsedMs() const
{
    // Counts from StartTick to now, so it keeps growing after End; EndTick is not used here.
    return CurrentTick() - StartTick;
}

void TConvertStatus::FixTotalRows()
{
    // For example 100 expected and 98 converted with 0 errors gives 98; with any error it stays
    // 100.
    if (ConvertedRows != TotalRows && ErrorCount == 0)
        TotalRows = ConvertedRows;
}

double TConvertStatus::CurrentTick()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}
