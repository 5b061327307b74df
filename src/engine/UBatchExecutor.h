#pragma once

#include "dac/UParams.h"
#include "engine/UOneByOneExecutor.h"

#include <cstddef>
#include <string>
#include <vector>

// The batch strategy: each row is converted and bound exactly as the
// one-row-at-a-time strategy does, then kept; a full batch is stored as one
// transaction (COPY for an insert whose values need no conversion in the
// statement, its rows sent as they come so that the server stores them
// while the next are read; otherwise the prepared statement pipelined). A batch that
// fails is rolled back and written again up to the failing row, which then
// runs on its own as the one-row strategy would run it: the same rows are
// stored and the same error texts reach OnRowRejected, in row order.
class TBatchExecutor : public TOneByOneExecutor {
public:
    // The size of kept values at which a batch goes before it has its rows
    // (config.ini "DBImport" "BatchRows"), so that large objects keep
    // memory bounded.
    static constexpr std::size_t BatchBytes = 16 * 1024 * 1024;

    TBatchExecutor();
    ~TBatchExecutor() override;
    std::string ClassName() const override { return "TBatchExecutor"; }

    void Init() override;
    void Finish() override;
    void SetValue(int rowIndex, int column, const std::string& text, bool isNull) override;
    // Keeps the bound row; sends the batch when it is full.
    void ExecuteRow(int rowIndex) override;
    int PendingRows() const override { return static_cast<int>(FCount); }
    void Flush() override;

    bool UsesCopy() const { return FUseCopy; }

private:
    // Points each column's parameter at the kept row of that place, so that
    // values are bound where they are kept.
    void BindInto(std::size_t slot);
    // Runs the kept row i on its own; false when its refusal ends the unit.
    bool RunAlone(std::size_t i);
    // Sends a kept row into the batch's COPY, which its first row starts.
    void CopyRow(const TParams& row);
    // Ends the batch's COPY; whether it stored the batch.
    bool EndCopy();

    std::vector<TParams> FRows;
    std::vector<std::string> FRowLogs;
    std::size_t FBatchRows = 1;
    std::size_t FCount = 0;
    std::size_t FBytes = 0;
    // Rows stored in this unit: the index the one-row strategy would give the next row.
    int FStoredRows = 0;
    bool FUseCopy = false;
    // The batch's COPY is open, or was refused and the batch goes by the pipeline.
    bool FCopyOpen = false;
    bool FCopyRefused = false;
    std::string FCopyTarget;
    // The position of each column's parameter among the statement's.
    std::vector<int> FColumnParams;
};
