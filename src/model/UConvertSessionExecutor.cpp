/*
 * Drives a convert run. Execute checks that the session and outputer are convert ones, builds one
 * unit runner over the shared converter and calls Convert. Convert runs the units one by one, or
 * hands groups of units to lanes on worker threads. Every finished unit passes through Account,
 * which adds its rows, sorts its label into succeeded or failed and fills the batch row. The stop
 * flag is shared by Stop, the lanes and the loops, and Convert clears it when it ends.
 */
#include "model/UConvertSessionExecutor.h"

#include "dac/UDatabaseError.h"
#include "engine/UBatchOutputer.h"
#include "engine/UConvertOutputer.h"
#include "engine/UGridDataConverter.h"
#include "log/UExceptionStat.h"
#include "log/ULog.h"
#include "log/ULogCapture.h"
#include "log/ULogger.h"
#include "model/UConvertLane.h"
#include "model/UConvertSession.h"
#include "model/UConvertTypeOptions.h"
#include "util/UExceptions.h"
#include "util/UFileIO.h"
#include "util/UStrUtils.h"
#include "util/UUserFolders.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

namespace {

// Outcome values that Account checks; any other outcome counts as a success.
constexpr const char* Failed = "Failed";
constexpr const char* Partly = "Partly";

} // namespace

TConvertSessionExecutor::TConvertSessionExecutor() : FConverter(std::make_unique<TGridDataConverter>()) {}

TConvertSessionExecutor::~TConvertSessionExecutor() = default;

void TConvertSessionExecutor::SetSession(TTaskSession* session)
{
    TSessionExecutor::SetSession(session);
    FConvertSession = dynamic_cast<TConvertSession*>(session);
    FConverter->ConvertItem = FConvertSession ? &FConvertSession->Item() : nullptr;
}

bool TConvertSessionExecutor::AllSucceeded() const
{
    // A stopped run leaves FReachedEnd false, so it never counts as all succeeded, even with no
    // failed label.
    return FReachedEnd && FFailedLabels.Empty();
}

bool TConvertSessionExecutor::Execute()
{
    FReachedEnd = false;
    FFailedLabels.Clear();
    FTotalRecords = 0;
    // Runs outside the try because DumpSession catches its own errors.
    if (WindowRun && FConvertSession)
        DumpSession();
    bool result = false;
    try {
        if (!FConvertSession)
            throw ETabrelayError("TConvertSessionExecutor.Execute: no convert session");
        FConvertOutputer = dynamic_cast<TConvertOutputer*>(Outputer);
        if (!FConvertOutputer)
            throw ETabrelayError("TConvertSessionExecutor.Execute: no convert outputer");
        FItemCount = FConvertSession->ItemCount();
        if (FBatchOutputer) {
            FBatchOutputer->Reset();
            FBatchOutputer->SetItemCount(FItemCount);
        }
        FConvertOutputer->BindStatus(FConverter->Status());
        FConverter->Settings = Settings;
        FRunner.emplace(*FConvertSession, *FConverter, *FConvertOutputer);
        // Turned on only when a batch outputer is attached, since BatchRow is what uses a result's
        // item names.
        FRunner->KeepsItemNames = FBatchOutputer != nullptr;
        FRunner->OpenSnapshot({});
        Convert();
        // Read-only: ended by a rollback, which cannot fail for a statement that failed in it.
        FRunner.reset();
        // A stopped run did not reach its end.
        result = FReachedEnd;
    } catch (const std::exception& e) {
        // The runner is dropped on this path too, before the error is written, just as on the
        // normal path.
        FRunner.reset();
        FReachedEnd = false;
        // The report of a failure must not hide it by failing in turn (a log file that cannot be written).
        try {
            if (Outputer)
                Outputer->WriteLine(e.what());
            TLog::Global().Error("In TConvertSessionExecutor.Execute, " + std::string(e.what()));
        } catch (const std::exception&) {
        }
    }
    TExceptionStat::ShowIfAny("Convert Has Exception.");
    return result;
}

void TConvertSessionExecutor::DumpSession()
{
    std::string path;
    try {
        path = AppDataFolder("Tabrelay") + "recent." + FConvertSession->DefaultExt;
        // Private: a session may name its connections.
        WriteFileAtomically(path, "\r\n", 0600);
    } catch (const std::exception& e) {
        TLog::Global().Debug("Cannot create template session file \"" + path + "\": " + e.what());
        // If the file cannot be made, nothing is saved and only the reason is logged.
        return;
    }
    try {
        FConvertSession->SaveParts(path);
        TLog::Global().Debug(ReadFileBytes(path).value_or(""));
    } catch (const std::exception& e) {
        TLog::Global().Debug("Cannot dump session file: " + std::string(e.what()));
    }
}

void TConvertSessionExecutor::Report(const std::string& text)
{
    FConvertOutputer->WriteLine(text);
    TLog::Global().Debug(text);
}

void TConvertSessionExecutor::Convert()
{
    const std::string noun = TConvertTypeOptions::ItemsNoun(FConvertSession->ConvertTypeOptions().SourceType);
    FTotalRecords = 0;
    FFailedLabels.Clear();
    TStringList succeeded;
    Report("Start Convert");

    const int lanes = Settings.ParallelUnits;
    // Parallel only with two or more lanes, units and destinations. For example, with
    // ParallelUnits 4 and six units writing one table, UnitGroups gives one group, so the units
    // run one by one below.
    const std::vector<std::vector<int>> groups =
        lanes > 1 && FItemCount > 1 ? UnitGroups() : std::vector<std::vector<int>>();
    int reached = 0;
    if (groups.size() > 1) {
        reached = ConvertParallel(groups, lanes, succeeded);
    } else {
        // reached counts the units started; a stop ends the loop before the next unit begins.
        for (; reached < FItemCount && !FStopRequested; ++reached)
            Account(FRunner->Run(reached), succeeded);
    }
    FReachedEnd = !FStopRequested;
    // Cleared here so that a Stop from this run does not also stop the next Execute.
    FStopRequested = false;

    Report("Total Convert Records: " + std::to_string(FTotalRecords));
    Report("End Convert");
    if (FItemCount > 1) {
        const int failed = FFailedLabels.Count();
        Report("Total " + std::to_string(FItemCount) + " " + noun);
        Report("Converted " + std::to_string(reached) + " " + noun);
        // failed also counts Partly units, so Succeeded is reached minus both kinds of failure.
        Report("Succeeded " + std::to_string(reached - failed) + " " + noun);
        Report("Failed (partly) " + std::to_string(failed) + " " + noun);
        if (failed > 0) {
            Report("Failed (partly) " + noun + ":");
            for (const std::string& label : FFailedLabels.Items())
                Report(label);
        }
    }
    if (FBatchOutputer)
        FBatchOutputer->SetTotalRecords(FTotalRecords);
}

std::vector<std::vector<int>> TConvertSessionExecutor::UnitGroups() const
{
    std::vector<std::vector<int>> groups;
    std::map<std::string, std::size_t> byKey;
    for (int i = 0; i < FItemCount; ++i) {
        // The stored value is the group's index at first insertion, so groups keep the order in
        // which their keys first appear. For example, keys A, B, A give the groups {0, 2} and {1}.
        const auto [at, added] = byKey.try_emplace(FConvertSession->DestinationKey(i), groups.size());
        if (added)
            groups.emplace_back();
        groups[at->second].push_back(i);
    }
    return groups;
}

int TConvertSessionExecutor::ConvertParallel(const std::vector<std::vector<int>>& groups, int lanes,
                                             TStringList& succeeded)
{
    std::string snapshot, refusal;
    try {
        snapshot = FRunner->ExportSnapshot();
    } catch (const EDatabaseError& e) {
        // Units that share no snapshot still run, as they would one by one.
        refusal = " (" + OneLine(e.what()) + ")";
    }
    // Warns only when the settings ask for a shared snapshot and none could be exported.
    if (Settings.SourceSnapshot && snapshot.empty()) {
        const std::string cannot = "The source database cannot share one snapshot between units that run at once";
        TLog::GetLogger("cmdline").Warn(cannot + refusal +
                                        ": each unit reads the source as it is when the unit starts");
    }
    std::vector<std::unique_ptr<TConvertLane>> lane;
    // There are never more lanes than groups: three groups with ParallelUnits 8 make three lanes.
    const std::size_t laneCount = std::min(groups.size(), static_cast<std::size_t>(lanes));
    lane.reserve(laneCount);
    for (std::size_t k = 0; k < laneCount; ++k) {
        // All lanes are built before any thread starts, so a lane constructor that throws ends the
        // run before any worker exists.
        lane.push_back(std::make_unique<TConvertLane>(*FConvertSession, *FConvertOutputer, FConverter->Status(),
                                                      snapshot, FStopRequested, Settings));
        lane.back()->Runner().KeepsItemNames = FBatchOutputer != nullptr;
    }

    struct TDone {
        TUnitResult Result;
        TLogCapture Block;
    };
    // This lock guards nextGroup, done, working and started, which the worker lambda and the loop
    // below share.
    std::mutex lock;
    std::condition_variable changed;
    std::size_t nextGroup = 0;
    std::deque<TDone> done;
    std::size_t working = laneCount;
    int started = 0;
    auto work = [&](TConvertLane& own) {
        for (;;) {
            const std::vector<int>* group = nullptr;
            {
                std::lock_guard guard(lock);
                if (FStopRequested || nextGroup >= groups.size())
                    break;
                // A whole group is claimed at once, so the units of one destination run in order
                // on one lane.
                group = &groups[nextGroup++];
            }
            for (int index : *group) {
                {
                    std::lock_guard guard(lock);
                    if (FStopRequested)
                        break;
                    ++started;
                }
                TDone unit;
                // The unit runs without the lock held; only its hand-off into done is locked.
                unit.Result = own.Run(index, unit.Block);
                std::lock_guard guard(lock);
                done.push_back(std::move(unit));
                changed.notify_one();
            }
        }
        std::lock_guard guard(lock);
        // Each lane decrements working exactly once, when it leaves, which lets the loop below
        // finish.
        --working;
        changed.notify_one();
    };
    std::vector<std::jthread> threads;
    threads.reserve(lane.size());
    for (auto& l : lane)
        threads.emplace_back(work, std::ref(*l));

    std::unique_lock guard(lock);
    try {
        while (working > 0 || !done.empty()) {
            // The timeout keeps the in-flight callback and ProcessMessages running about ten times
            // a second, even while no unit ends.
            changed.wait_for(guard, std::chrono::milliseconds(100), [&] { return !done.empty() || working == 0; });
            while (!done.empty()) {
                TDone unit = std::move(done.front());
                done.pop_front();
                // The lock is released while replaying and accounting so lanes can keep handing in
                // finished units; each block reaches the outputer on this thread.
                guard.unlock();
                unit.Block.Replay();
                Account(unit.Result, succeeded);
                guard.lock();
            }
            guard.unlock();
            if (OnUnitsInFlight) {
                std::vector<TUnitInFlight> inFlight;
                for (const auto& l : lane)
                    if (TUnitInFlight unit; l->InFlight(unit))
                        inFlight.push_back(std::move(unit));
                OnUnitsInFlight(inFlight);
            }
            if (FConverter->ProcessMessages)
                FConverter->ProcessMessages();
            guard.lock();
        }
    } catch (...) {
        // The run cannot report: the lanes end their units and stop.
        FStopRequested = true;
        // The lock is released so lanes can take it to finish their units; clear then joins them
        // before the error is rethrown.
        if (guard.owns_lock())
            guard.unlock();
        threads.clear();
        throw;
    }
    guard.unlock();
    threads.clear();
    // The count includes units that were cut short by a stop.
    return started;
}

void TConvertSessionExecutor::Account(const TUnitResult& result, TStringList& succeeded)
{
    // A failed unit adds no rows. A Partly unit adds its rows but is listed with the failures.
    if (result.Outcome == Failed) {
        FFailedLabels.Add(result.Label);
    } else {
        FTotalRecords += result.Rows;
        (result.Outcome == Partly ? FFailedLabels : succeeded).Add(result.Label);
    }
    BatchRow(result);
}

void TConvertSessionExecutor::BatchRow(const TUnitResult& result)
{
    if (!FBatchOutputer)
        return;
    FBatchOutputer->SetItemSource(result.SourceItem);
    FBatchOutputer->SetItemStatus(result.Outcome);
    // The batch row of a failed unit gets no row count.
    if (result.Outcome != Failed)
        FBatchOutputer->SetItemRows(result.Rows);
    FBatchOutputer->SetItemDest(result.DestItem);
}

void TConvertSessionExecutor::Stop()
{
    // Set before the converter is stopped, so neither loop starts a further unit once the current
    // rows stop.
    FStopRequested = true;
    FConverter->Stop();
    if (Outputer)
        Outputer->WriteLine("Stopped");
}
