/*
 * Runs one conversion unit in a fixed order: reconnect lost sides, open a target transaction when
 * commits are per unit, configure the item, execute the converter, run the after-step under a
 * savepoint, then commit. Failures in configuring, converting or committing go through Fail, which
 * writes them to the outputer and the log and returns a Failed result with zero rows. When a
 * connection broke, FailureText counts the rows that were lost with it.
 */
#include "model/UUnitRunner.h"

#include "dac/UConnection.h"
#include "dac/UDatabaseError.h"
#include "dac/USavepoint.h"
#include "engine/UConvertItem.h"
#include "engine/UConvertOutputer.h"
#include "engine/UDataWriter.h"
#include "engine/UGridDataConverter.h"
#include "log/ULog.h"
#include "log/ULogger.h"
#include "model/UConvertSession.h"
#include "settings/URunSettings.h"
#include "util/UStrUtils.h"

#include <algorithm>

namespace {

constexpr const char* Failed = "Failed";
constexpr const char* Partly = "Partly";
constexpr const char* Success = "Success";

// Fallback label when neither the session nor its item offers a name, e.g. index 3 gives "Item on
// index: 3".
std::string IndexLabel(int index)
{
    return "Item on index: " + std::to_string(index);
}

} // namespace

TUnitRunner::TUnitRunner(TConvertSession& session, TGridDataConverter& converter, TConvertOutputer& outputer)
    : FSession(session), FConverter(converter), FOutputer(outputer)
{
}

void TUnitRunner::OpenSnapshot(const std::string& snapshot)
{
    FSnapshot.reset();
    TConnection& source = FSession.SourceConnection();
    if (FConverter.Settings.SourceSnapshot && source.Connected())
        FSnapshot.emplace(source, TTransactionScope::TMode::ReadOnly, snapshot);
}

std::string TUnitRunner::ExportSnapshot()
{
    // Without an open snapshot scope that owns its transaction there is nothing to export, so the
    // token is empty.
    if (!FSnapshot || !FSnapshot->Owns())
        return {};
    return FSession.SourceConnection().ExportSnapshot();
}

TUnitResult TUnitRunner::Run(int index)
{
    // Only with per-unit commits does the unit get its own target transaction here; with other
    // commit settings no scope is opened.
    const bool unitCommit = FConverter.Settings.Commit == TRunSettings::TCommit::Unit;
    TConnection& target = FSession.TargetConnection();
    // Rolled back when the unit ends without its commit.
    std::optional<TTransactionScope> unit;
    // Reconnecting, opening the transaction and configuring share one handler, so a failure in any
    // of them ends the unit as Failed before a row moves.
    try {
        ReconnectLostSides();
        if (unitCommit && target.Connected())
            unit.emplace(target, TTransactionScope::TMode::ReadWrite);
        FSession.ConfigOne(index, FConverter.Settings);
    } catch (const std::exception& e) {
        // Named by its source item where the session can tell it unconfigured.
        const std::string item = FSession.ItemName(index);
        return Fail(e.what(), "ConvertSession.ConfigOne(" + std::to_string(index) + ")",
                    item.empty() ? IndexLabel(index) : item);
    }
    std::string label = FSession.UnitLabel();
    if (label.empty())
        label = IndexLabel(index);

    // A unit that takes the structure only moves no row and cannot fail one.
    std::int32_t rows = 0;
    bool partly = false;
    if (FSession.CanConvertCurrent()) {
        try {
            FConverter.Execute();
        } catch (const std::exception& e) {
            // The converter's current step, when it has one, says more than the exception text; it
            // goes only to the debug log, while the reported text comes from FailureText.
            const std::string reason =
                FConverter.CurrentStep().empty() ? e.what() : std::string(FConverter.CurrentStep());
            TLog::Global().Debug("MaybeExceptReason: " + reason +
                                 " , DataIndex: " + std::to_string(FConverter.LoopCount()) + ". ");
            // unit && unit->Owns() tells FailureText whether the rows written go back with the
            // transaction, in which case it counts none as stored.
            return Fail(FailureText(e, unit && unit->Owns()), "GridDataConverter.Execute", label);
        }
        const TConvertStatus& status = FConverter.Status();
        rows = status.ConvertedRows;
        // A unit stopped early or with row errors still commits, but reports Partly.
        partly = FConverter.IsStopped() || status.ErrorCount > 0;
    }
    try {
        // A failure here (an index that cannot be made) must not take the rows with it.
        TSavepoint step(target, "tr_after");
        FSession.AfterConvertOne(index);
        // Release keeps the after-step's changes; an exception skips it, so the savepoint undoes
        // only that step and the converted rows stay.
        step.Release();
    } catch (const std::exception& e) {
        TLog::Global().Debug("ConvertSession.AfterConvertOne(" + std::to_string(index) + "): " + e.what());
    }
    if (unit) {
        try {
            unit->Commit();
        } catch (const std::exception& e) {
            // A failed commit counts as rolled back, so none of the unit's rows are reported
            // stored.
            return Fail(FailureText(e, true), "ConvertSession.Commit", label);
        }
    }
    return Result(partly ? Partly : Success, label, rows);
}

TUnitResult TUnitRunner::Result(const std::string& outcome, const std::string& label, std::int32_t rows) const
{
    if (!KeepsItemNames)
        return {outcome, label, rows, {}, {}};
    return {outcome, label, rows, FSession.SourceItemName(), FSession.DestItemName()};
}

void TUnitRunner::ReconnectLostSides()
{
    TConnection& source = FSession.SourceConnection();
    // The snapshot scope belongs to the broken source connection, so it is dropped before the
    // reconnect.
    if (source.Lost())
        FSnapshot.reset();
    if (source.ReconnectIfLost()) {
        TLog::GetLogger("cmdline").Info("Connected again to the source database, lost in an earlier unit");
        // A new snapshot: the units before saw the source as it was then.
        OpenSnapshot({});
    }
    if (FSession.TargetConnection().ReconnectIfLost())
        TLog::GetLogger("cmdline").Info("Connected again to the target database, lost in an earlier unit");
}

std::string TUnitRunner::FailureText(const std::exception& e, bool unitRolledBack)
{
    if (!IsConnectionLost(e) && !FSession.TargetConnection().Lost() && !FSession.SourceConnection().Lost())
        return e.what();
    const std::string message = e.what();
    const TConvertStatus& status = FConverter.Status();
    const bool targetLost = FSession.TargetConnection().Lost();
    const std::int32_t read = std::max(FConverter.LoopCount(), status.ConvertedRows + status.ErrorCount);
    std::int32_t stored = 0;
    // Rows of a rolled-back unit are gone, so stored stays 0; otherwise converted rows still
    // pending in the writer are not yet stored.
    if (!unitRolledBack) {
        TDataWriter* writer = FSession.Item().DataWriter();
        stored = std::max(0, status.ConvertedRows - (writer ? writer->PendingRows() : 0));
    }
    // E.g. 120 read, 5 errors, 100 converted with 20 still pending: stored is 80, not stored is
    // 120 - 5 - 80 = 35.
    const std::int32_t notStored = std::max(0, read - status.ErrorCount - stored);
    return "Lost the connection to the " + std::string(targetLost ? "target" : "source") + " database: " + message +
           "\r\n" + std::to_string(notStored) + " rows read were not stored" +
           (unitRolledBack ? "; the unit was rolled back, its target is as it was before the unit" : "") +
           ". Run the session again when the database is reachable.";
}

TUnitResult TUnitRunner::Fail(const std::string& message, const std::string& place, const std::string& label)
{
    FOutputer.WriteLine("Convert Failed");
    FOutputer.WriteLine("ConvertSessionExecutor.Convert " + place + " Exception");
    FOutputer.WriteLine(message);
    // Error 32: the file is held by another program.
    if (Trim(message) == "I/O error 32")
        FOutputer.WriteLine("Please close data file if it is opened in other application.");
    TLog::Global().Error("In " + place + ", " + message);
    return Result(Failed, label, 0);
}
