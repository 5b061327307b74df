#pragma once

#include "dac/UParams.h"
#include "engine/UOneByOneExecutor.h"

#include <cstddef>
#include <string>
#include <vector>

// The batch strategy: each row is converted and bound exactly as the
// one-row-at-a-time strategy does, then kept; a full batch is stored at
// once, all or nothing (COPY for an insert whose values need no conversion
// in the statement, otherwise the prepared statement pipelined; inside the
// unit's transaction under a savepoint). A refused batch is written again
// by the pipeline in small pieces that grow while they pass: the rows
// before a refused one are stored, and the refused one is told with the
// text the one-row strategy gives, so the same rows are stored and the same
// error texts reach OnRowRejected, in row order, at a cost that grows with
// the refusals rather than with the batch. A batch sent by COPY is stored
// by the server while the next one is read; its outcome is taken before the
// next one goes. A broken connection raises instead of refusing rows.
class TBatchExecutor : public TOneByOneExecutor {
public:
    // The size of kept values at which a batch goes before it has its rows
    // (config.ini "DBImport" "BatchRows"), so that large objects keep
    // memory bounded.
    static constexpr std::size_t BatchBytes = 4 * 1024 * 1024;

    TBatchExecutor();
    ~TBatchExecutor() override;
    std::string ClassName() const override { return "TBatchExecutor"; }

    void Init() override;
    void Finish() override;
    void SetValue(int rowIndex, int column, const std::string& text, bool isNull) override;
    // Keeps the bound row; sends the batch when it is full.
    void ExecuteRow(int rowIndex) override;
    int PendingRows() const override { return static_cast<int>(FSentCount + FCount); }
    void Flush() override;

    bool UsesCopy() const { return FUseCopy; }

private:
    // Points each column's parameter at the kept row of that place, so that
    // values are bound where they are kept.
    void BindInto(std::size_t slot);
    // Tells that the kept row of `slot`, pending row `pendingRow`, was
    // refused; false when its refusal ends the unit.
    bool Reject(std::size_t slot, std::size_t pendingRow, const std::string& message);
    // The first slot of the batch being read.
    std::size_t Base() const { return FHalf * FBatchRows; }
    // Stores the full batch; by COPY it is sent, and settled with the next.
    void SendBatch();
    // Sends the batch being read by COPY; false when the COPY was refused.
    bool StartCopy();
    // Takes the outcome of the batch sent by COPY, writing it again by the
    // pipeline when refused; its first row is pending row `rejectBase`.
    // False when a refusal ended the unit.
    bool SettleSent(std::size_t rejectBase);
    // Rows of the first piece written again after a refusal.
    static constexpr std::size_t RepairRows = 64;
    // Stores n kept rows from `first` by the pipeline, in pieces of
    // `window` rows that double while they pass; refused rows are told.
    bool StoreRows(std::size_t first, std::size_t n, std::size_t rejectBase, std::size_t window);

    std::vector<TParams> FRows;
    std::vector<std::string> FRowLogs;
    std::size_t FBatchRows = 1;
    std::size_t FCount = 0;
    std::size_t FBytes = 0;
    // Rows stored in this unit: the index the one-row strategy would give the next row.
    int FStoredRows = 0;
    bool FUseCopy = false;
    // Which half of FRows holds the batch being read; the batch sent by
    // COPY whose outcome is not yet taken.
    std::size_t FHalf = 0;
    std::size_t FSentFrom = 0;
    std::size_t FSentCount = 0;
    std::string FCopyTarget;
    // The position of each column's parameter among the statement's.
    std::vector<int> FColumnParams;
};
