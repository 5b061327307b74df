#include "engine/UBatchExecutor.h"

#include "dac/UQuery.h"
#include "engine/UTableStruct.h"
#include "log/ULog.h"
#include "settings/UDBImportSettings.h"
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
    const std::string mode = LowerCase(FCreator->GetTableStruct()->ImportMode);
    // COPY stores what the insert would store only when the statement passes
    // every value to its column as it is.
    FUseCopy = mode != "update" && mode != "upsert" && FCreator->HasPlainValues();
    FColumnParams.clear();
    if (FUseCopy) {
        TParams& params = FQuery->Params();
        for (const TParam* p : FParams)
            for (int j = 0; j < params.Count(); ++j)
                if (&params[j] == p)
                    FColumnParams.push_back(j);
        FUseCopy = FColumnParams.size() == FParams.size();
        FCopyTarget = FCreator->GetQualifiedTableName() + " (" + FCreator->GetColumnList() + ")";
    }
    TLog::Global().Debug(std::string("TBatchExecutor.Init ") + (FUseCopy ? "COPY" : "pipeline"));
}

void TBatchExecutor::SetValue(int /*rowIndex*/, int column, const std::string& text, bool isNull)
{
    // The row's index is known only once the rows before it are stored; the
    // rows stored so far bound it from below, so the date values are kept
    // whenever the row could be one whose failure logs them.
    TOneByOneExecutor::SetValue(FStoredRows, column, text, isNull);
}

void TBatchExecutor::ExecuteRow(int /*rowIndex*/)
{
    if (FCount == FRows.size()) {
        FRows.emplace_back();
        FRowLogs.emplace_back();
    }
    const TParams& params = FQuery->Params();
    // Assigned, not rebuilt, so that the kept values reuse their storage.
    FRows[FCount] = params;
    FRowLogs[FCount].assign(FRowLog);
    FRowLog.clear();
    for (int j = 0; j < params.Count(); ++j)
        FBytes += params[j].Value().size();
    ++FCount;
    if (FCount >= FBatchRows || FBytes >= BatchBytes)
        Flush();
}

void TBatchExecutor::Flush()
{
    const std::size_t n = FCount;
    if (n == 0)
        return;
    std::span<TParams> rows(FRows.data(), n);
    bool copied = false;
    if (FUseCopy) {
        try {
            FQuery->CopyIn(FCopyTarget, rows, FColumnParams);
            copied = true;
        } catch (const std::exception& e) {
            TLog::Global().Debug(std::string("TBatchExecutor.Flush COPY refused the batch: ") + e.what());
        }
    }
    if (copied) {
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
