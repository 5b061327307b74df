#include "engine/UBatchExecutor.h"

#include "dac/UDatabaseError.h"
#include "dac/UQuery.h"
#include "engine/USqlCreator.h"
#include "engine/UTableStruct.h"
#include "log/ULog.h"
#include "util/UExceptions.h"
#include "util/UStrUtils.h"

#include <algorithm>
#include <span>
#include <utility>

TBatchExecutor::TBatchExecutor(std::size_t batchRows) : FBatchRows(std::max<std::size_t>(1, batchRows)) {}
TBatchExecutor::~TBatchExecutor() = default;

void TBatchExecutor::Init()
{
    TOneByOneExecutor::Init();
    FCount = 0;
    FBytes = 0;
    FStoredRows = 0;
    FHalf = 0;
    FSentFrom = FSentCount = 0;
    FRepair.reset();
    FUnpolled = 0;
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
    // In the binary form the server parses no value: most of its work on
    // numbers and dates.
    FCopyFormat = FUseCopy && FQuery->OffersBinaryCopy(FColumnParams) ? TCopyFormat::Binary : TCopyFormat::Text;
    for (TCopyLines& lines : FLines)
        lines = TCopyLines{{}, {}, FCopyFormat};
    // Kept rows never move: each column's parameter is bound in place. Two
    // batches are kept: the one the server stores and the one being read.
    FRows.reserve(2 * FBatchRows);
    BindInto(0);
    const char* method = FCopyFormat == TCopyFormat::Binary ? "binary COPY" : FUseCopy ? "COPY" : "pipeline";
    TLog::Global().Debug(std::string("TBatchExecutor.Init ") + method);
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
    while (slot >= FRows.size())
        FRows.push_back(FQuery->Params());
    TParams& row = FRows[slot];
    for (std::size_t i = 0; i < FParams.size(); ++i)
        FParams[i] = &row[FColumnParams[i]];
}

void TBatchExecutor::ExecuteRow(int /*rowIndex*/)
{
    // The values are already in place: the row is kept by moving on. By
    // COPY its line keeps it, and the next row is bound in the same place,
    // which stays in the processor's cache.
    const std::size_t slot = Base() + FCount;
    const TParams& row = FRows[FUseCopy ? Base() : slot];
    if (slot >= FRowLogs.size())
        FRowLogs.resize(slot + 1);
    FRowLogs[slot].assign(FRowLog);
    FRowLog.clear();
    for (int j = 0; j < row.Count(); ++j)
        FBytes += row[j].Value().size();
    if (FUseCopy) {
        TCopyLines& lines = FLines[FHalf];
        if (!FQuery->AppendCopyLine(row, FColumnParams, lines.Format, lines.Text)) {
            // A value the binary form does not carry: from here on rows go as text.
            MakeTextLines(lines);
            FCopyFormat = TCopyFormat::Text;
            FQuery->AppendCopyLine(row, FColumnParams, TCopyFormat::Text, lines.Text);
        }
        lines.Ends.push_back(lines.Text.size());
    }
    ++FCount;
    if (FCount >= FBatchRows || FBytes >= BatchBytes) {
        SendBatch();
        return;
    }
    // The batch before is settled, and repaired, while this one is read.
    if (++FUnpolled >= PollRows) {
        FUnpolled = 0;
        if (!Poll()) {
            StartNextBatch();
            return;
        }
    }
    if (!FUseCopy)
        BindInto(slot + 1);
}

bool TBatchExecutor::SettleThenSend(std::size_t earlier)
{
    // The batch before goes first: its refusals come before this one's rows.
    if (!SettleEarlier(0) || FCount == 0)
        return false;
    if (FUseCopy && StartCopy()) {
        FSentFrom = Base();
        FSentCount = FCount;
        return true;
    }
    StoreRows(Base(), FCount, earlier, FCount);
    return false;
}

void TBatchExecutor::SendBatch()
{
    // By COPY the server stores it while the next batch is read.
    if (SettleThenSend(EarlierPending()))
        FHalf ^= 1;
    StartNextBatch();
}

void TBatchExecutor::Flush()
{
    const std::size_t earlier = EarlierPending();
    if (SettleThenSend(earlier))
        SettleEarlier(earlier);
    StartNextBatch();
}

void TBatchExecutor::StartNextBatch()
{
    FCount = 0;
    FBytes = 0;
    FLines[FHalf].Text.clear();
    FLines[FHalf].Ends.clear();
    FLines[FHalf].Format = FCopyFormat;
    BindInto(Base());
}

bool TBatchExecutor::StartCopy()
{
    try {
        FQuery->BeginCopyIn(FCopyTarget, FLines[FHalf].Format);
        SendRows(Base(), 0, FCount, {});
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
    std::optional<TCopyRefusal> refusal = CopyOutcome(0, {});
    if (!refusal) {
        FStoredRows += static_cast<int>(n);
        return true;
    }
    FRepair = TRepair{from, n, rejectBase, 0, n, {}, false, 0, std::nullopt};
    return Repair(std::move(*refusal));
}

std::optional<TBatchExecutor::TCopyRefusal> TBatchExecutor::CopyOutcome(std::size_t from,
                                                                        const std::vector<std::size_t>& skip)
{
    try {
        FQuery->CopyInResult();
        return std::nullopt;
    } catch (const std::exception& e) {
        if (IsConnectionLost(e))
            throw;
        TLog::Global().Debug(std::string("TBatchExecutor.Flush COPY refused the batch: ") + e.what());
        const auto* db = dynamic_cast<const EDatabaseError*>(&e);
        TCopyRefusal refusal{std::nullopt, e.what(), db ? db->SqlState() : std::string()};
        // The refused row among those sent: count past the rows left out.
        if (std::optional<std::size_t> sent = FQuery->CopyRefusedRow()) {
            std::size_t row = from + *sent;
            for (std::size_t skipped : skip)
                if (skipped <= row)
                    ++row;
            refusal.Row = row;
        }
        return refusal;
    }
}

std::string_view TBatchExecutor::TCopyLines::Of(std::size_t a, std::size_t b) const
{
    const std::size_t begin = a == 0 ? 0 : Ends[a - 1];
    const std::size_t end = b == 0 ? 0 : Ends[b - 1];
    return std::string_view(Text).substr(begin, end - begin);
}

void TBatchExecutor::SendRows(std::size_t first, std::size_t from, std::size_t to, const std::vector<std::size_t>& skip)
{
    const TCopyLines& lines = FLines[first / FBatchRows];
    std::size_t piece = from;
    for (std::size_t skipped : skip) {
        if (skipped < from || skipped >= to)
            continue;
        FQuery->PutCopyLines(lines.Of(piece, skipped), skipped - piece);
        piece = skipped + 1;
    }
    FQuery->PutCopyLines(lines.Of(piece, to), to - piece);
    FQuery->EndCopyIn();
}

void TBatchExecutor::MakeTextLines(TCopyLines& lines)
{
    if (lines.Format == TCopyFormat::Text)
        return;
    TParams row = FQuery->Params();
    TCopyLines text;
    for (std::size_t r = 0; r < lines.Ends.size(); ++r) {
        FQuery->ReadCopyLine(lines.Of(r, r + 1), FColumnParams, FFieldTypes, lines.Format, row);
        FQuery->AppendCopyLine(row, FColumnParams, TCopyFormat::Text, text.Text);
        text.Ends.push_back(text.Text.size());
    }
    lines = std::move(text);
}

void TBatchExecutor::TakeBackRows(std::size_t first, std::size_t n)
{
    if (!FUseCopy)
        return;
    const std::size_t half = first / FBatchRows;
    for (std::size_t slot = first; slot < first + n; ++slot) {
        while (slot >= FRows.size())
            FRows.push_back(FQuery->Params());
        const std::size_t r = slot - half * FBatchRows;
        FQuery->ReadCopyLine(FLines[half].Of(r, r + 1), FColumnParams, FFieldTypes, FLines[half].Format, FRows[slot]);
    }
}

bool TBatchExecutor::Repair(TCopyRefusal refusal)
{
    TRepair& r = *FRepair;
    // A database that names no row (messages in another language) is
    // repaired by the pipeline, which finds each refused row itself.
    if (!refusal.Row || *refusal.Row < r.From || (!r.Told.empty() && *refusal.Row <= r.Told.back())) {
        const TRepair done = std::move(r);
        FRepair.reset();
        return StoreRowsExcept(done.First, done.From, done.N, done.Told, done.RejectBase);
    }
    const std::size_t bad = *refusal.Row;
    r.Gap = bad - r.From;
    // COPY checks the keys of the rows it keeps later than the rules of the
    // row it reads, so its word holds for the first row sent; a row that
    // breaks a rule of its own stays refused once the rows before it are in.
    // A refused row kept for later lies beyond this one, and is found again.
    r.Pending.reset();
    if (r.Gap == r.Told.size())
        return Tell(std::move(refusal)) && StartPiece(RepairRows);
    if (RowLocal(refusal.SqlState))
        r.Pending = std::move(refusal);
    r.To = bad;
    FQuery->StartCopyIn(FCopyTarget, FLines[r.First / FBatchRows].Format);
    r.Started = true;
    return true;
}

bool TBatchExecutor::RowLocal(const std::string& sqlState)
{
    // A broken CHECK or NOT NULL, or a value the column cannot take.
    return sqlState == "23514" || sqlState == "23502" || sqlState.starts_with("22");
}

bool TBatchExecutor::Tell(TCopyRefusal refusal)
{
    TRepair& r = *FRepair;
    const std::size_t bad = *refusal.Row;
    // The index the one-row strategy gives it: the rows stored before it.
    const auto index = static_cast<int>(FStoredRows + (bad - r.From) - r.Told.size());
    std::string message = std::move(refusal.Message);
    bool refused = true;
    // A broken rule reads alike from COPY and insert; a value the column
    // cannot take reads as the insert tells it.
    if (!refusal.SqlState.starts_with("23")) {
        TakeBackRows(r.First + bad, 1);
        std::optional<TBatchRefusal> alone = FQuery->ExecuteBatch(std::span<TParams>(FRows.data() + r.First + bad, 1));
        refused = alone.has_value();
        if (alone)
            message = std::move(alone->Message);
        else
            ++FStoredRows;
    }
    // The rows before it are all in or told: the next piece starts after it.
    r.From = bad + 1;
    r.Told.clear();
    if (refused && !Reject(r.First + bad, r.RejectBase + bad, message, index)) {
        FRepair.reset();
        return false;
    }
    return true;
}

bool TBatchExecutor::StartPiece(std::size_t rows)
{
    TRepair& r = *FRepair;
    if (r.From >= r.N) {
        FRepair.reset();
        return true;
    }
    r.To = std::min(r.N, r.From + rows);
    FQuery->StartCopyIn(FCopyTarget, FLines[r.First / FBatchRows].Format);
    r.Started = true;
    return true;
}

bool TBatchExecutor::StepRepair()
{
    TRepair& r = *FRepair;
    if (std::exchange(r.Started, false)) {
        SendRows(r.First, r.From, r.To, r.Told);
        return true;
    }
    if (std::optional<TCopyRefusal> refusal = CopyOutcome(r.From, r.Told))
        return Repair(std::move(*refusal));
    FStoredRows += static_cast<int>(r.To - r.From - r.Told.size());
    const std::size_t piece = r.To - r.From;
    r.From = r.To;
    r.Told.clear();
    // The rows before the refused one are in: it is told, and the next piece
    // is about as long as the rows between refusals were.
    if (r.Pending) {
        TCopyRefusal pending = std::move(*r.Pending);
        r.Pending.reset();
        return Tell(std::move(pending)) && StartPiece(std::max(RepairRows, r.Gap));
    }
    return StartPiece(2 * piece);
}

bool TBatchExecutor::SettleEarlier(std::size_t rejectBase)
{
    if (!SettleSent(rejectBase))
        return false;
    while (FRepair)
        if (!StepRepair())
            return false;
    return true;
}

bool TBatchExecutor::Poll()
{
    if (FSentCount > 0 && FQuery->CopyInReady())
        return SettleSent(0);
    if (FRepair && FQuery->CopyInReady())
        return StepRepair();
    return true;
}

bool TBatchExecutor::StoreRowsExcept(std::size_t first, std::size_t from, std::size_t to,
                                     const std::vector<std::size_t>& skip, std::size_t rejectBase)
{
    std::size_t piece = from;
    for (std::size_t skipped : skip) {
        if (skipped < from || skipped >= to)
            continue;
        if (skipped > piece && !StoreRows(first + piece, skipped - piece, rejectBase + piece, RepairRows))
            return false;
        piece = skipped + 1;
    }
    return piece >= to || StoreRows(first + piece, to - piece, rejectBase + piece, RepairRows);
}

bool TBatchExecutor::StoreRows(std::size_t first, std::size_t n, std::size_t rejectBase, std::size_t window)
{
    TakeBackRows(first, n);
    std::span<TParams> rows(FRows.data() + first, n);
    std::size_t from = 0;
    // The first refused row of the last piece sent, by its place in `rows`.
    std::optional<TBatchRefusal> known;
    while (from < n) {
        if (known && known->Index == from) {
            if (!Reject(first + from, rejectBase + from, known->Message, FStoredRows))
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

bool TBatchExecutor::Reject(std::size_t slot, std::size_t pendingRow, const std::string& message, int rowIndex)
{
    // Told as the one-row strategy tells it, with the index it would give.
    FRowLog = FRowLogs[slot];
    const std::string text = RowFailure(rowIndex, message);
    FRowLog.clear();
    return !OnRowRejected || OnRowRejected(static_cast<int>(pendingRow), text);
}

void TBatchExecutor::Finish()
{
    Flush();
    TOneByOneExecutor::Finish();
}
