#include "engine/UBatchExecutor.h"

#include "dac/UQuery.h"
#include "engine/UTableStruct.h"
#include "log/ULog.h"
#include "settings/UDBImportSettings.h"
#include "util/UExceptions.h"
#include "util/UStrUtils.h"
#include "values/USqlCreator.h"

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
    FCopyOpen = FCopyRefused = false;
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
    // Kept rows never move: each column's parameter is bound in place.
    FRows.reserve(FBatchRows);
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
    if (slot == FRows.size()) {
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
    const TParams& row = FRows[FCount];
    FRowLogs[FCount].assign(FRowLog);
    FRowLog.clear();
    for (int j = 0; j < row.Count(); ++j)
        FBytes += row[j].Value().size();
    if (FUseCopy)
        CopyRow(row);
    ++FCount;
    if (FCount >= FBatchRows || FBytes >= BatchBytes)
        Flush();
    else
        BindInto(FCount);
}

void TBatchExecutor::CopyRow(const TParams& row)
{
    if (FCopyRefused)
        return;
    try {
        if (!FCopyOpen) {
            FQuery->BeginCopyIn(FCopyTarget);
            FCopyOpen = true;
        }
        FQuery->PutCopyRows(std::span<const TParams>(&row, 1), FColumnParams);
    } catch (const std::exception& e) {
        // The batch goes by the pipeline instead, when it is full.
        TLog::Global().Debug(std::string("TBatchExecutor COPY refused the batch: ") + e.what());
        FCopyRefused = true;
    }
}

bool TBatchExecutor::EndCopy()
{
    const bool open = FCopyOpen && !FCopyRefused;
    FCopyOpen = FCopyRefused = false;
    if (!open)
        return false;
    try {
        FQuery->EndCopyIn();
        return true;
    } catch (const std::exception& e) {
        TLog::Global().Debug(std::string("TBatchExecutor.Flush COPY refused the batch: ") + e.what());
        return false;
    }
}

void TBatchExecutor::Flush()
{
    const std::size_t n = FCount;
    if (n == 0)
        return;
    std::span<TParams> rows(FRows.data(), n);
    if (FUseCopy && EndCopy()) {
        FStoredRows += static_cast<int>(n);
    } else {
        std::size_t from = 0, to = n;
        while (from < n) {
            std::optional<std::size_t> failed;
            try {
                failed = FQuery->ExecuteBatch(rows.subspan(from, to - from));
            } catch (const std::exception& e) {
                TLog::Global().Debug(std::string("TBatchExecutor.Flush batch failed: ") + e.what());
                failed = 0;
            }
            if (!failed) {
                FStoredRows += static_cast<int>(to - from);
                from = to;
                to = n;
            } else if (*failed > 0) {
                // The rows before the failing one ran well in this order: store them first.
                to = from + *failed;
            } else {
                if (!RunAlone(from))
                    break;
                ++from;
                to = n;
            }
        }
    }
    FCount = 0;
    FBytes = 0;
    BindInto(0);
}

bool TBatchExecutor::RunAlone(std::size_t i)
{
    FQuery->Params() = FRows[i];
    FRowLog = FRowLogs[i];
    try {
        TOneByOneExecutor::ExecuteRow(FStoredRows);
    } catch (const std::exception& e) {
        return !OnRowRejected || OnRowRejected(static_cast<int>(i), e.what());
    }
    ++FStoredRows;
    return true;
}

void TBatchExecutor::Finish()
{
    Flush();
    TOneByOneExecutor::Finish();
}
