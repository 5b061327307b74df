#pragma once

#include "model/USessionExecutor.h"
#include "model/UUnitInFlight.h"
#include "model/UUnitResult.h"
#include "model/UUnitRunner.h"
#include "settings/URunSettings.h"
#include "util/UStringList.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TBatchOutputer;
class TConvertOutputer;
class TConvertSession;
class TGridDataConverter;

// Runs the units of a convert session through one row converter, reports
// each unit's outcome and a summary. The source is read in one read-only
// snapshot for the whole run; each unit writes in one transaction that
// commits when it ends (config.ini decides both), so an interrupted unit
// leaves its target as it was. A connection lost in one unit is made again
// once at the start of the next.
//
// A session of several units may run up to [DBImport] ParallelUnits of
// them at once, each on a lane of its own connections and thread. Units of
// one destination run one after the other on one lane. Each unit's lines
// reach the outputer as one block, on the thread that called Execute, when
// the unit ends; the totals come at the end as in a run of one unit at a
// time.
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
    // What the run goes by; the caller's, checked already.
    TRunSettings Settings;
    bool Execute() override;
    // The current rows finish, the units in flight end as "Partly", no
    // further unit starts. Safe from another thread.
    void Stop() override;

    // While units run at once: called on the thread of Execute about ten
    // times a second with the units that work now.
    std::function<void(const std::vector<TUnitInFlight>&)> OnUnitsInFlight;

    // After Execute: true when the run reached its end and every unit
    // succeeded (no unit failed, none stopped, none with rejected rows).
    bool AllSucceeded() const;
    // Labels of the units that failed or ended "Partly", in order of failure.
    const TStringList& FailedLabels() const { return FFailedLabels; }
    std::int32_t TotalRecords() const { return FTotalRecords; }
    // Runs the units one at a time; its ProcessMessages is also called
    // while units run at once.
    TGridDataConverter& Converter() { return *FConverter; }

protected:
    virtual void Convert();

private:
    // Window runs keep the session last run in the data folder for diagnosis.
    void DumpSession();
    // To the outputer and the debug log.
    void Report(const std::string& text);
    // Adds a unit's outcome to the totals and the batch row.
    void Account(const TUnitResult& result, TStringList& succeeded);
    void BatchRow(const TUnitResult& result);
    // The groups of units at once on up to `lanes` lanes; returns how many units started.
    int ConvertParallel(const std::vector<std::vector<int>>& groups, int lanes, TStringList& succeeded);
    // Unit indexes grouped by destination, in the order of their first unit.
    std::vector<std::vector<int>> UnitGroups() const;

    std::int32_t FItemCount = 0;
    std::int32_t FTotalRecords = 0;
    TConvertSession* FConvertSession = nullptr;
    std::unique_ptr<TGridDataConverter> FConverter;
    TConvertOutputer* FConvertOutputer = nullptr;
    TBatchOutputer* FBatchOutputer = nullptr;
    std::optional<TUnitRunner> FRunner;
    std::atomic<bool> FStopRequested = false;
    bool FReachedEnd = false;
    TStringList FFailedLabels;
};
