/*
 * Writes rows into a database table through an executor chosen for the run. BeforeWork checks the
 * setup, empties the table in Replace mode, picks batch or one-by-one writing and builds the
 * executor. SetValue and Write hand each row to that executor under FRowCounter. AfterWork
 * finishes and releases it, and Flush and PendingRows expose its pending batch.
 */
#include "engine/UUniDBWriter.h"

#include "dac/UDatabaseError.h"
#include "dac/UQuery.h"
#include "dac/USavepoint.h"
#include "db/UDBKind.h"
#include "engine/UBatchExecutor.h"
#include "engine/UOneByOneExecutor.h"
#include "engine/USqlCreator.h"
#include "log/ULog.h"
#include "util/UExceptions.h"
#include "util/UStrUtils.h"

TUniDBWriter::TUniDBWriter() = default;

TUniDBWriter::~TUniDBWriter() = default;

void TUniDBWriter::SetConnection(TConnection* connection)
{
    // The executor holds the old query's pointer, so it goes before that query is replaced.
    // BeforeWork must then run again before any row is written.
    FExecutor.reset();
    FQuery = connection ? std::make_unique<TQuery>(*connection) : nullptr;
}

std::string TUniDBWriter::Description()
{
    return "To Table: " + FCreator->GetQualifiedTableName();
}

void TUniDBWriter::ChooseWriteMethod()
{
    using enum TRunSettings::TWriteMethod;
    FWriteMethod = Settings.WriteMethod;
    // Late refusals need a listener, and the provider must send batches.
    if (FWriteMethod == Batch && (!OnRowRejected || !FQuery->CanBatch()))
        FWriteMethod = OneByOne;
}

void TUniDBWriter::BeforeWork()
{
    FRowCounter = 0;
    FAbort = false;
    const TStringList names = FieldNames();
    if (names.Empty())
        throw ETabrelayError("FieldNames is not init.");
    if (!FQuery)
        throw ETabrelayError("TUniDBWriter.BeforeWork: no connection");
    // CheckBeforeWrite can set FAbort. Then nothing is cleaned and no executor is built, so
    // SetValue and Write raise through RunningExecutor.
    CheckBeforeWrite();
    if (FAbort)
        return;
    // Only the exact mode empties the table: an empty or unknown mode appends.
    if (LowerCase(ImportMode()) == "replace") {
        TLog::Global().Debug("TUniDBWriter.BeforeWork Clean");
        Clean();
    }
    // Runs in every mode, after the emptying when there was one.
    AfterClean();
    ChooseWriteMethod();
    TLog::Global().Debug(std::string("TUniDBWriter.BeforeWork WriteMethod ") + TRunSettings::NameOf(FWriteMethod));
    std::unique_ptr<TDBWriteExecutor> executor;
    if (FWriteMethod == TRunSettings::TWriteMethod::Batch)
        executor = std::make_unique<TBatchExecutor>(static_cast<std::size_t>(Settings.BatchRows));
    else
        executor = std::make_unique<TOneByOneExecutor>();
    FCreator->NullWords = Settings.NullWords;
    // With no listener every rejection is answered true; with one, the listener's answer decides.
    executor->OnRowRejected = [this](int pendingRow, const std::string& message) {
        return !OnRowRejected || OnRowRejected(pendingRow, message);
    };
    executor->SetCreator(FCreator.get());
    executor->SetFieldNames(names);
    executor->SetQuery(FQuery.get());
    executor->Init();
    // Moved in only after Init returns, so a failed Init leaves no executor and rows keep raising.
    FExecutor = std::move(executor);
}

void TUniDBWriter::Clean()
{
    try {
        // Inside the unit's transaction a refused truncate must not end it.
        TSavepoint step(FQuery->Connection(), "tr_clean");
        FQuery->SetSQL(FCreator->GetTruncateSql());
        FQuery->Execute();
        step.Release();
    } catch (const std::exception& e) {
        // A lost connection is raised as it is: the delete could not run on it either.
        if (IsConnectionLost(e))
            throw;
        // Truncate refuses a table that others reference; delete does not.
        TLog::Global().Debug("TUniDBWriter.Clean truncate failed: " + std::string(e.what()));
        try {
            FQuery->SetSQL(FCreator->GetDeleteSql());
            // The delete runs outside any savepoint; its failure is raised with the delete
            // statement's lines.
            FQuery->Execute();
        } catch (const std::exception& e2) {
            throw ETabrelayError(TDBWriteExecutor::StatementLines(FQuery->SQL()) + "\r\n" + e2.what());
        }
    }
}

void TUniDBWriter::AfterWork()
{
    if (FExecutor) {
        // The strategy goes even when finishing fails.
        std::unique_ptr<TDBWriteExecutor> executor = std::move(FExecutor);
        // If Finish raises, the executor is still destroyed with the local, but AfterFinish is
        // skipped.
        executor->Finish();
    }
    AfterFinish();
}

TDBWriteExecutor& TUniDBWriter::RunningExecutor()
{
    if (!FExecutor)
        throw ETabrelayError("TUniDBWriter: BeforeWork has not run");
    return *FExecutor;
}

void TUniDBWriter::SetValue(int column, const std::string& text, bool isNull)
{
    RunningExecutor().SetValue(FRowCounter, column, text, isNull);
}

void TUniDBWriter::Write()
{
    RunningExecutor().ExecuteRow(FRowCounter);
    // Not reached for a failed row: the next row reuses its index.
    ++FRowCounter;
}

bool TUniDBWriter::DefersWrites()
{
    // False before BeforeWork and after AfterWork, since the executor is gone then.
    return FExecutor && FWriteMethod == TRunSettings::TWriteMethod::Batch;
}

int TUniDBWriter::PendingRows()
{
    return FExecutor ? FExecutor->PendingRows() : 0;
}

void TUniDBWriter::Flush()
{
    if (FExecutor)
        FExecutor->Flush();
}
