/*
 * Drives one unit's row loop through the virtual hooks that subclasses supply, and keeps FStatus
 * current so its fire calls reach listeners. Execute runs Init, StartConvert, RunLoop and
 * EndConvert in that order. StartConvert must come before the loop because NeedBreak compares
 * RecordIndex with the TotalRows that CalcTotalRows sets. Each row sets FCurrentStep before each
 * hook, so CurrentStep read after a failure names the hook that was running.
 */
#include "engine/UIterativeConverter.h"

#include "log/ULog.h"

#include <algorithm>

bool TIterativeConverter::Execute()
{
    try {
        Init();
        StartConvert();
        RunLoop();
        EndConvert();
    } catch (...) {
        // Finish runs before the rethrow, so the caller gets the failing step's own exception.
        Finish();
        throw;
    }
    Finish();
    return true;
}

void TIterativeConverter::StartConvert()
{
    FStopped = false;
    FErrorsLogged = 0;
    CalcTotalRows();
    FStatus.Start();
}

void TIterativeConverter::EndConvert()
{
    // A stopped unit did not reach the end, so its count says nothing about the total.
    if (!FStopped)
        FStatus.FixTotalRows();
    FStatus.End();
}

void TIterativeConverter::RunLoop()
{
    FLoopCount = 0;
    FCurrentStep = "HasNext";
    while (HasNext() && !NeedBreak()) {
        FCurrentStep = "ConvertOneRecord";
        ConvertOneRecord();
        FCurrentStep = "DoAfterConvertOneRecord";
        DoAfterConvertOneRecord();
        FCurrentStep = "Next";
        Next();
        ++FLoopCount;
    }
}

bool TIterativeConverter::NeedBreak()
{
    if (FStopped)
        return true;
    // Strictly greater: a limit of 10 lets 10 failed rows pass.
    if (ErrorLimitPassed()) {
        ReportErrorLimit();
        return true;
    }
    // Rows added to the source after counting are not read.
    return !IsRowCountUnknown() && RecordIndex() > FStatus.TotalRows;
}

void TIterativeConverter::ReportErrorLimit()
{
    FStatus.Message = "Maxinum error count (" + std::to_string(FMaxErrorCount) + ") exceeded. ";
    TLog::Global().Info(FStatus.Message);
    FStatus.FireMessage();
}

void TIterativeConverter::DoAfterConvertOneRecord()
{
    // RecordIndex 50 with 3 errors gives 47; the clamp keeps the count at 0 when errors outnumber
    // the index.
    FStatus.ConvertedRows = std::max(0, RecordIndex() - FStatus.ErrorCount);
    FStatus.FireProgress();
    if (ProcessMessages)
        ProcessMessages();
}

void TIterativeConverter::RecordRowError(const std::string& report, const std::string& message)
{
    ++FStatus.ErrorCount;
    FStatus.ErrorText = report + "\r\n" + message;
    FStatus.FireError();
    if (FErrorsLogged <= 4) {
        TLog::Global().Warn(message);
        ++FErrorsLogged;
    }
}

void TIterativeConverter::ReportException(const std::string& message, TLogLevel level)
{
    FStatus.ErrorText = "On record index " + std::to_string(RecordIndex()) + ", " + message;
    FStatus.FireError();
    TLog::Global().Log(level, message);
}
