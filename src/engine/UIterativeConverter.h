#pragma once

#include "engine/UConvertStatus.h"
#include "log/ULogAppender.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// The generic row loop of one unit: Init, StartConvert, the loop,
// EndConvert, and Finish in every case. Counts failed rows and stops on a
// request, on passing the error limit, or after the counted rows.
class TIterativeConverter {
public:
    virtual ~TIterativeConverter() = default;

    // True, or the exception of a failed step after Finish ran.
    bool Execute();
    // Read before the next row; the current one finishes.
    void Stop() { FStopped = true; }
    bool IsStopped() const { return FStopped; }
    TConvertStatus& Status() { return FStatus; }
    std::int32_t LoopCount() const { return FLoopCount; }
    std::string_view CurrentStep() const { return FCurrentStep; }
    std::int32_t MaxErrorCount() const { return FMaxErrorCount; }

    // Gives the user interface time after each row so that Stop can arrive.
    std::function<void()> ProcessMessages;

    // "On record index " + RecordIndex + ", " + message to ErrorText, OnError
    // and the log at `level`: refused rows are an outcome of the unit, told
    // as a warning, not a fault that a window reports as one.
    void ReportException(const std::string& message, TLogLevel level = TLogLevel::Error);

protected:
    virtual void Init() {}
    virtual void StartConvert();
    virtual void EndConvert();
    virtual void Finish() {}
    virtual bool HasNext() = 0;
    virtual void Next() = 0;
    virtual void ConvertOneRecord() = 0;
    virtual bool IsRowCountUnknown() { return FStatus.TotalRows == -1; }
    virtual void CalcTotalRows() = 0;
    virtual std::int32_t RecordIndex() = 0;

    // Counts a refused row and reports it; only the first five of a unit
    // reach the log, as warnings.
    void RecordRowError(const std::string& report, const std::string& message);
    // MaxErrorCount > 0 and ErrorCount > MaxErrorCount.
    bool ErrorLimitPassed() const { return FMaxErrorCount > 0 && FStatus.ErrorCount > FMaxErrorCount; }
    // Tells that the error limit ends the unit: Message, the log and OnMessage.
    void ReportErrorLimit();

    // Set by Stop, also from another thread than the one that runs the loop.
    std::atomic<bool> FStopped = false;
    std::int32_t FMaxErrorCount = 0;
    std::int32_t FErrorsLogged = 0;
    bool FNeedDebugOnRecordLevel = false;

private:
    void RunLoop();
    bool NeedBreak();
    void DoAfterConvertOneRecord();

    TConvertStatus FStatus;
    std::int32_t FLoopCount = 0;
    // Set three times a row: a view of a literal costs no copy.
    std::string_view FCurrentStep;
};
