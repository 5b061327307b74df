#pragma once

#include "dac/UTransactionScope.h"
#include "model/USessionExecutor.h"
#include "util/UStringList.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>

class TBatchOutputer;
class TConvertOutputer;
class TConvertSession;
class TGridDataConverter;

// Runs the units of a convert session one after another through one row
// converter, reports each unit's outcome and a summary. The source is read
// in one read-only snapshot for the whole run; each unit writes in one
// transaction that commits when it ends (config.ini decides both), so an
// interrupted unit leaves its target as it was. A connection lost in one
// unit is made again once at the start of the next.
class TConvertSessionExecutor : public TSessionExecutor {
public:
    TConvertSessionExecutor();
    ~TConvertSessionExecutor() override;

    // Also hands the session's item to the converter.
    void SetSession(TTaskSession* session) override;
    // Optional, borrowed.
    void SetBatchOutputer(TBatchOutputer* outputer) { FBatchOutputer = outputer; }
    // Set by the window's run: it keeps a copy of the session run last.
    bool WindowRun = false;
    bool Execute() override;
    // The current row finishes, the unit ends as "Partly", no further unit starts.
    void Stop() override;

    // After Execute: true when the run reached its end and every unit
    // succeeded (no unit failed, none stopped, none with rejected rows).
    bool AllSucceeded() const;
    // Labels of the units that failed or ended "Partly", in order of failure.
    const TStringList& FailedLabels() const { return FFailedLabels; }
    std::int32_t TotalRecords() const { return FTotalRecords; }
    TGridDataConverter& Converter() { return *FConverter; }

protected:
    virtual void Convert();

private:
    // Window runs keep the session last run in the data folder for diagnosis.
    void DumpSession();
    // To the outputer and the debug log.
    void Report(const std::string& text);
    void FailUnit(const std::string& message, const std::string& place);
    void BatchRow(const std::string& outcome, std::int32_t rows);
    // Connects again a side that broke in an earlier unit; raises when it cannot.
    void ReconnectLostSides();
    // The text of a unit that failed: the error's own, or, when a
    // connection broke, what was lost with it.
    std::string FailureText(const std::exception& e, bool unitRolledBack);
    // Runs the unit after ConfigOne; false when it failed.
    bool ConvertCurrent(const std::string& label, std::int32_t& rows, bool& partly, bool unitTransaction);

    std::int32_t FItemCount = 0;
    std::int32_t FTotalRecords = 0;
    TConvertSession* FConvertSession = nullptr;
    std::unique_ptr<TGridDataConverter> FConverter;
    TConvertOutputer* FConvertOutputer = nullptr;
    TBatchOutputer* FBatchOutputer = nullptr;
    bool FStopRequested = false;
    bool FReachedEnd = false;
    TStringList FFailedLabels;
    // The source's read-only snapshot for the run.
    std::optional<TTransactionScope> FSnapshot;
};
