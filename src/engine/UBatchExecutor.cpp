#include "engine/UBatchExecutor.h"

#include "dac/UDatabaseError.h"
#include "dac/UQuery.h"
#include "engine/UTableStruct.h"
#include "log/ULog.h"
#include "settings/UDBImportSettings.h"
#include "util/UExceptions.h"
#include "util/UStrUtils.h"
#include "values/USqlCreator.h"

#include <algorithm>
#include <span>

TBatchExecutor::TBatchExecutor() = default;
TBatchExecutor::~TBatchExecutor() = default;

void TBatchExecutor::Init()
{
    TOneByOneExecutor::Init();
    FBatchRows = static_cast<std::size_t>(TDBImportSettings::BatchRows());
    FCount = 0;
    FBytes = 0;
    FStoredRows = 0;
    FHalf = 0;
    FSentFrom = FSentCount = 0;
    TParams& params = FQuery->Params();
    FColumnParams.clear();
    for (const TParam* p : FParams)
        for (int j = 0; j < params.Count(); ++j)
            if (&params[j] == p)
                FColumnParams.push_back(j);
    if (FColumnParams.size() != FParams.size())
        throw ETabrelayError("TBatchExecutor.Init: a column has no parameter of its own");
    const std::string mode = LowerCase(FCreator->GetTableStruct()->ImportMode);
    // COPY stores what the insert would store only when the statement passes
    // every value to its column as it is.
    FUseCopy = mode != "update" && mode != "upsert" && FCreator->HasPlainValues();
    if (FUseCopy)
        FCopyTarget = FCreator->GetQualifiedTableName() + " (" + FCreator->GetColumnList() + ")";
    // Kept rows never move: each column's parameter is bound in place. Two
    // batches are kept: the one the server stores and the one being read.
    FRows.reserve(2 * FBatchRows);
    BindInto(0);
    TLog::Global().Debug(std::string("TBatchExecutor.Init ") + (FUseCopy ? "COPY" : "pipeline"));
}

void TBatchExecutor::SetValue(int /*rowIndex*/, int column, const std::string& text, bool isNull)
{
    // The row's index is known only once the rows before it are stored; the
    // rows stored so far bound it from below, so the date values are kept
    // whenever the row could be one whose failure logs them.
    TOneByOneExecutor::SetValue(FStoredRows, column, text, isNull);
}

void TBatchExecutor::BindInto(std::size_t slot)
{
    while (slot >= FRows.size()) {
        FRows.push_back(FQuery->Params());
        FRowLogs.emplace_back();
    }
    TParams& row = FRows[slot];
    for (std::size_t i = 0; i < FParams.size(); ++i)
        FParams[i] = &row[FColumnParams[i]];
}

void TBatchExecutor::ExecuteRow(int /*rowIndex*/)
{
    // The values are already in place: the row is kept by moving on.
    const std::size_t slot = Base() + FCount;
    const TParams& row = FRows[slot];
    FRowLogs[slot].assign(FRowLog);
    FRowLog.clear();
    for (int j = 0; j < row.Count(); ++j)
        FBytes += row[j].Value().size();
    ++FCount;
    if (FCount >= FBatchRows || FBytes >= BatchBytes)
        SendBatch();
    else
        BindInto(slot + 1);
}

void TBatchExecutor::SendBatch()
{
    // The batch before goes first: its refusals come before this one's rows.
    const std::size_t earlier = FSentCount;
    if (SettleSent(0)) {
        if (FUseCopy && StartCopy()) {
            // The server stores it while the next batch is read.
            FSentFrom = Base();
            FSentCount = FCount;
            FHalf ^= 1;
        } else {
            StoreRows(Base(), FCount, earlier, FCount);
        }
    }
    // A refusal that ended the unit leaves the rows after it unstored.
    FCount = 0;
    FBytes = 0;
    BindInto(Base());
}

void TBatchExecutor::Flush()
{
    const std::size_t earlier = FSentCount;
    if (SettleSent(0) && FCount > 0) {
        if (FUseCopy && StartCopy()) {
            FSentFrom = Base();
            FSentCount = FCount;
            SettleSent(earlier);
        } else {
            StoreRows(Base(), FCount, earlier, FCount);
        }
    }
    FCount = 0;
    FBytes = 0;
    BindInto(Base());
}

bool TBatchExecutor::StartCopy()
{
    try {
        FQuery->BeginCopyIn(FCopyTarget);
        FQuery->PutCopyRows(std::span<const TParams>(FRows.data() + Base(), FCount), FColumnParams);
        FQuery->EndCopyIn();
        return true;
    } catch (const std::exception& e) {
        if (IsConnectionLost(e))
            throw;
        TLog::Global().Debug(std::string("TBatchExecutor.Flush COPY refused the batch: ") + e.what());
        return false;
    }
}

bool TBatchExecutor::SettleSent(std::size_t rejectBase)
{
    const std::size_t from = FSentFrom, n = FSentCount;
    if (n == 0)
        return true;
    FSentCount = 0;
    try {
        FQuery->CopyInResult();
        FStoredRows += static_cast<int>(n);
        return true;
    } catch (const std::exception& e) {
        if (IsConnectionLost(e))
            throw;
        TLog::Global().Debug(std::string("TBatchExecutor.Flush COPY refused the batch: ") + e.what());
    }
    // COPY tells no row: the refused ones are found by the pipeline.
    return StoreRows(from, n, rejectBase, RepairRows);
}

bool TBatchExecutor::StoreRows(std::size_t first, std::size_t n, std::size_t rejectBase, std::size_t window)
{
    std::span<TParams> rows(FRows.data() + first, n);
    std::size_t from = 0;
    // The first refused row of the last piece sent, by its place in `rows`.
    std::optional<TBatchRefusal> known;
    while (from < n) {
        if (known && known->Index == from) {
            if (!Reject(first + from, rejectBase + from, known->Message))
                return false;
            known.reset();
            ++from;
            continue;
        }
        // The rows before a known refusal ran well in this order: they go first.
        const std::size_t to = known ? known->Index : std::min(n, from + window);
        std::optional<TBatchRefusal> refusal = FQuery->ExecuteBatch(rows.subspan(from, to - from));
        if (!refusal) {
            FStoredRows += static_cast<int>(to - from);
            from = to;
            window = std::min(n, 2 * window);
            continue;
        }
        TLog::Global().Debug("TBatchExecutor.Flush batch refused row " + std::to_string(from + refusal->Index));
        known = TBatchRefusal{from + refusal->Index, std::move(refusal->Message)};
        window = RepairRows;
    }
    return true;
}

bool TBatchExecutor::Reject(std::size_t slot, std::size_t pendingRow, const std::string& message)
{
    // Told as the one-row strategy tells it: its index is the rows stored before it.
    FRowLog = FRowLogs[slot];
    const std::string text = RowFailure(FStoredRows, message);
    FRowLog.clear();
    return !OnRowRejected || OnRowRejected(static_cast<int>(pendingRow), text);
}

void TBatchExecutor::Finish()
{
    Flush();
    TOneByOneExecutor::Finish();
}
