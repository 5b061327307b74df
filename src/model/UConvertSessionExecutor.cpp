#include "model/UConvertSessionExecutor.h"

#include "dac/UConnection.h"
#include "dac/UDatabaseError.h"
#include "dac/USavepoint.h"
#include "engine/UBatchOutputer.h"
#include "engine/UConvertItem.h"
#include "engine/UConvertOutputer.h"
#include "engine/UDataWriter.h"
#include "engine/UGridDataConverter.h"
#include "log/UExceptionStat.h"
#include "log/ULog.h"
#include "model/UConvertSession.h"
#include "model/UConvertTypeOptions.h"
#include "settings/UDBImportSettings.h"
#include "util/UExceptions.h"
#include "util/UFileIO.h"
#include "util/UStrUtils.h"
#include "util/UUserFolders.h"

#include <algorithm>

namespace {

constexpr const char* Failed = "Failed";
constexpr const char* Partly = "Partly";
constexpr const char* Success = "Success";

std::string IndexLabel(int index)
{
    return "Item on index: " + std::to_string(index);
}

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
    return FReachedEnd && FFailedLabels.Empty();
}

bool TConvertSessionExecutor::Execute()
{
    FReachedEnd = false;
    FFailedLabels.Clear();
    FTotalRecords = 0;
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
        const std::string& commit = TDBImportSettings::Commit();
        if (commit != TDBImportSettings::CommitUnit && commit != TDBImportSettings::CommitBatch)
            throw ETabrelayError("config.ini [DBImport] Commit=" + commit +
                                 " is not a commit mode: use \"unit\" or \"batch\"");
        TConnection& source = FConvertSession->SourceConnection();
        if (TDBImportSettings::SourceSnapshot() && source.Connected())
            FSnapshot.emplace(source, TTransactionScope::TMode::ReadOnly);
        Convert();
        // Read-only: ended by a rollback, which cannot fail for a statement that failed in it.
        FSnapshot.reset();
        // A stopped run did not reach its end.
        result = FReachedEnd;
    } catch (const std::exception& e) {
        FSnapshot.reset();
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

    const bool unitCommit = TDBImportSettings::Commit() == TDBImportSettings::CommitUnit;
    int reached = 0;
    for (; reached < FItemCount && !FStopRequested; ++reached) {
        const int i = reached;
        TConnection& target = FConvertSession->TargetConnection();
        // Rolled back when the unit ends without its commit.
        std::optional<TTransactionScope> unit;
        try {
            ReconnectLostSides();
            if (unitCommit && target.Connected())
                unit.emplace(target, TTransactionScope::TMode::ReadWrite);
            FConvertSession->ConfigOne(i);
        } catch (const std::exception& e) {
            FailUnit(e.what(), "ConvertSession.ConfigOne(" + std::to_string(i) + ")");
            FFailedLabels.Add(IndexLabel(i));
            continue;
        }
        std::string label = FConvertSession->UnitLabel();
        if (label.empty())
            label = IndexLabel(i);

        // A unit that takes the structure only moves no row and cannot fail one.
        std::int32_t rows = 0;
        bool partly = false;
        if (!ConvertCurrent(label, rows, partly, unit && unit->Owns()))
            continue;
        try {
            // A failure here (an index that cannot be made) must not take the rows with it.
            TSavepoint step(target, "tr_after");
            FConvertSession->AfterConvertOne(i);
            step.Release();
        } catch (const std::exception& e) {
            TLog::Global().Debug("ConvertSession.AfterConvertOne(" + std::to_string(i) + "): " + e.what());
        }
        if (unit) {
            try {
                unit->Commit();
            } catch (const std::exception& e) {
                FailUnit(FailureText(e, true), "ConvertSession.Commit");
                FFailedLabels.Add(label);
                continue;
            }
        }
        FTotalRecords += rows;
        const char* outcome = partly ? Partly : Success;
        (partly ? FFailedLabels : succeeded).Add(label);
        BatchRow(outcome, rows);
    }
    FReachedEnd = !FStopRequested;
    FStopRequested = false;

    Report("Total Convert Records: " + std::to_string(FTotalRecords));
    Report("End Convert");
    if (FItemCount > 1) {
        const int failed = FFailedLabels.Count();
        Report("Total " + std::to_string(FItemCount) + " " + noun);
        Report("Converted " + std::to_string(reached) + " " + noun);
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

bool TConvertSessionExecutor::ConvertCurrent(const std::string& label, std::int32_t& rows, bool& partly,
                                             bool unitTransaction)
{
    if (!FConvertSession->CanConvertCurrent())
        return true;
    try {
        FConverter->Execute();
    } catch (const std::exception& e) {
        const std::string reason = FConverter->CurrentStep().empty() ? e.what() : FConverter->CurrentStep();
        TLog::Global().Debug("MaybeExceptReason: " + reason +
                             " , DataIndex: " + std::to_string(FConverter->LoopCount()) + ". ");
        FailUnit(FailureText(e, unitTransaction), "GridDataConverter.Execute");
        FFailedLabels.Add(label);
        return false;
    }
    const TConvertStatus& status = FConverter->Status();
    rows = status.ConvertedRows;
    partly = FConverter->IsStopped() || status.ErrorCount > 0;
    return true;
}

void TConvertSessionExecutor::ReconnectLostSides()
{
    TConnection& source = FConvertSession->SourceConnection();
    if (source.Lost())
        FSnapshot.reset();
    if (source.ReconnectIfLost()) {
        TLog::GetLogger("cmdline").Info("Connected again to the source database, lost in an earlier unit");
        // A new snapshot: the units before saw the source as it was then.
        if (TDBImportSettings::SourceSnapshot())
            FSnapshot.emplace(source, TTransactionScope::TMode::ReadOnly);
    }
    if (FConvertSession->TargetConnection().ReconnectIfLost())
        TLog::GetLogger("cmdline").Info("Connected again to the target database, lost in an earlier unit");
}

std::string TConvertSessionExecutor::FailureText(const std::exception& e, bool unitRolledBack)
{
    if (!IsConnectionLost(e) && !FConvertSession->TargetConnection().Lost() &&
        !FConvertSession->SourceConnection().Lost())
        return e.what();
    const std::string message = e.what();
    const TConvertStatus& status = FConverter->Status();
    const bool targetLost = FConvertSession->TargetConnection().Lost();
    const std::int32_t read = std::max(FConverter->LoopCount(), status.ConvertedRows + status.ErrorCount);
    std::int32_t stored = 0;
    if (!unitRolledBack) {
        TDataWriter* writer = FConvertSession->Item().DataWriter();
        stored = std::max(0, status.ConvertedRows - (writer ? writer->PendingRows() : 0));
    }
    const std::int32_t notStored = std::max(0, read - status.ErrorCount - stored);
    return "Lost the connection to the " + std::string(targetLost ? "target" : "source") + " database: " + message +
           "\r\n" + std::to_string(notStored) + " rows read were not stored" +
           (unitRolledBack ? "; the unit was rolled back, its target is as it was before the unit" : "") +
           ". Run the session again when the database is reachable.";
}

void TConvertSessionExecutor::FailUnit(const std::string& message, const std::string& place)
{
    FConvertOutputer->WriteLine("Convert Failed");
    FConvertOutputer->WriteLine("ConvertSessionExecutor.Convert " + place + " Exception");
    FConvertOutputer->WriteLine(message);
    // Error 32: the file is held by another program.
    if (Trim(message) == "I/O error 32")
        FConvertOutputer->WriteLine("Please close data file if it is opened in other application.");
    BatchRow(Failed, 0);
    TLog::Global().Error("In " + place + ", " + message);
}

void TConvertSessionExecutor::BatchRow(const std::string& outcome, std::int32_t rows)
{
    if (!FBatchOutputer)
        return;
    FBatchOutputer->SetItemSource(FConvertSession->SourceItemName());
    FBatchOutputer->SetItemStatus(outcome);
    if (outcome != Failed)
        FBatchOutputer->SetItemRows(rows);
    FBatchOutputer->SetItemDest(FConvertSession->DestItemName());
}

void TConvertSessionExecutor::Stop()
{
    FStopRequested = true;
    FConverter->Stop();
    if (Outputer)
        Outputer->WriteLine("Stopped");
}
