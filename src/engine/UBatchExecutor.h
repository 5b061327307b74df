#pragma once

#include "dac/UParams.h"
#include "dac/UQueryImpl.h"
#include "engine/UOneByOneExecutor.h"

#include <cstddef>
#include <optional>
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
    // The size of kept values at which a batch goes before it has its rows,
    // so that large objects keep memory bounded.
    static constexpr std::size_t BatchBytes = 4 * 1024 * 1024;

    // Rows per batch (the settings' BatchRows).
    explicit TBatchExecutor(std::size_t batchRows);
    ~TBatchExecutor() override;
    std::string ClassName() const override { return "TBatchExecutor"; }

    void Init() override;
    void Finish() override;
    void SetValue(int rowIndex, int column, const std::string& text, bool isNull) override;
    // Keeps the bound row; sends the batch when it is full.
    void ExecuteRow(int rowIndex) override;
    int PendingRows() const override { return static_cast<int>(EarlierPending() + FCount); }
    void Flush() override;

    bool UsesCopy() const { return FUseCopy; }

private:
    // Points each column's parameter at the kept row of that place, so that
    // values are bound where they are kept.
    void BindInto(std::size_t slot);
    // Tells that the kept row of `slot`, pending row `pendingRow`, was
    // refused, as the one-row strategy would tell it at `rowIndex`; false
    // when its refusal ends the unit.
    bool Reject(std::size_t slot, std::size_t pendingRow, const std::string& message, int rowIndex);

    // A refused COPY: the refused row by its place after the first kept row
    // of the COPY, when the database named it, and why.
    struct TCopyRefusal {
        std::optional<std::size_t> Row;
        std::string Message;
        std::string SqlState;
    };
    // The outcome of the COPY of the rows from `from`, without those of
    // `skip` (ascending).
    std::optional<TCopyRefusal> CopyOutcome(std::size_t from, const std::vector<std::size_t>& skip);
    // By COPY the kept rows [first, first + n) have only their lines: their
    // values go back into their places for the statement to store them.
    void TakeBackRows(std::size_t first, std::size_t n);
    // Sends the kept rows [first + from, first + to) but those of `skip`
    // (places after `first`) into the COPY begun, and ends it without
    // waiting for its outcome.
    void SendRows(std::size_t first, std::size_t from, std::size_t to, const std::vector<std::size_t>& skip);

    // A refused COPY of N kept rows from First, written again by COPY in
    // pieces while the next batch is read: each refused row the database
    // names is told and left out, and a piece grows while it passes, so that
    // the rows are sent about twice whatever the refusals.
    struct TRepair {
        std::size_t First = 0, N = 0, RejectBase = 0;
        // The piece [From, To) sent, or to send, without the rows of Told.
        std::size_t From = 0, To = 0;
        std::vector<std::size_t> Told;
        // The COPY of the piece is started and waits for its rows; otherwise
        // they are sent and its outcome is to come.
        bool Started = false;
        // The rows between the last two refused ones.
        std::size_t Gap = 0;
        // A refused row the piece ends before, told when the piece is in.
        std::optional<TCopyRefusal> Pending;
    };
    // Tells the row that `refusal` names when its word holds, and starts the
    // next piece; false when a refusal ended the unit.
    bool Repair(TCopyRefusal refusal);
    // Whether a refusal depends on its row alone, not on the rows before.
    static bool RowLocal(const std::string& sqlState);
    // Tells the refused row, all rows before it being in or told.
    bool Tell(TCopyRefusal refusal);
    // Starts the next piece of at most `rows` rows, or ends the repair.
    bool StartPiece(std::size_t rows);
    // Sends the rows of the piece started, or takes the outcome of the piece
    // sent and starts the next one (or ends the repair); false when a
    // refusal ended the unit.
    bool StepRepair();
    // Settles the batch sent before the one being read, its repair
    // included; false when a refusal ended the unit.
    bool SettleEarlier(std::size_t rejectBase);
    // Settles or repairs the batch before as far as its outcomes have
    // arrived, without waiting; false when a refusal ended the unit.
    bool Poll();
    // Rows of the batch before the one being read that are not yet settled.
    std::size_t EarlierPending() const { return FRepair ? FRepair->N : FSentCount; }
    // Rows read between two looks at the batch before: each look costs a
    // system call, and the server takes thousands of rows to store a batch.
    static constexpr std::size_t PollRows = 64;

    // StoreRows over the rows [from, to) after `first` but those of `skip`.
    bool StoreRowsExcept(std::size_t first, std::size_t from, std::size_t to, const std::vector<std::size_t>& skip,
                         std::size_t rejectBase);
    // The first slot of the batch being read.
    std::size_t Base() const { return FHalf * FBatchRows; }
    // Stores the full batch; by COPY it is sent, and settled with the next.
    void SendBatch();
    // Settles the batch before (its rows the first `earlier` pending ones),
    // then stores the batch being read: by the pipeline at once, by COPY
    // only sent. True when it went by COPY and its outcome is still to come.
    bool SettleThenSend(std::size_t earlier);
    // Begins the batch being read anew: no rows kept, the next one bound to
    // its first place. Rows kept after a refusal that ended the unit are
    // dropped, unstored.
    void StartNextBatch();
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
    const std::size_t FBatchRows;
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
    std::optional<TRepair> FRepair;
    std::size_t FUnpolled = 0;
    // The position of each column's parameter among the statement's.
    std::vector<int> FColumnParams;
    // The COPY lines of each half's kept rows, made as each row is kept:
    // the line of the half's row i ends at Ends[i].
    struct TCopyLines {
        std::string Text;
        std::vector<std::size_t> Ends;
        TCopyFormat Format = TCopyFormat::Text;
        // The lines of the rows [a, b) of the half, as one text.
        std::string_view Of(std::size_t a, std::size_t b) const;
    };
    // The lines made so far, made again as text: the batch goes as text.
    void MakeTextLines(TCopyLines& lines);
    TCopyLines FLines[2];
    // The form of the lines of the batches to come: binary while each value
    // so far had a binary form.
    TCopyFormat FCopyFormat = TCopyFormat::Text;
};
