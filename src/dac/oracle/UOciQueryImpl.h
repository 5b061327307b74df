#pragma once

#include "dac/UBlockFetcher.h"
#include "dac/UQueryImpl.h"
#include "dac/oracle/UOciHandle.h"

#include <exception>
#include <memory>
#include <string>
#include <vector>

class TOciConnectionImpl;

// One statement through OCI.
// Parameters: every distinct ":name" is bound by name. Values go as text,
// except bytes (RAW), floats (BINARY_DOUBLE), date-times (DATE or TIMESTAMP
// [WITH TIME ZONE] values) and booleans ("1"/"0"); NULL by indicator. Text or
// bytes over 32 KB go as temporary CLOB/NCLOB/BLOB. Wide types bind in the
// national character set.
// Rows: array fetch of BlockRows rows per round trip (prefetch the same);
// only the block is in memory, so HeldRowCount is always empty, also for
// FetchAll (which simply keeps streaming). LOBs are read whole, in chunks,
// when their row becomes current; temporary ones are freed once read, or
// when the result closes unread. LONG, LONG RAW and text wider than 32 767
// bytes arrive piecewise through dynamic defines, each value in memory as
// large as it is, with no limit; LONG rows come one per round trip.
//
// Threads: the blocks of a result are fetched ahead on a thread of the
// query's own (TBlockFetcher), each into buffers of its own (a ring of
// FetchAheadBlocks + 1 sets, so that the block the caller reads is never
// written) and with an error handle of its own; a failed fetch reaches the
// caller after the rows before it. Everything else runs on the caller's
// thread. While the fetching thread runs, the service context is the
// query's: every other call of the connection that uses it first pauses
// that thread (TOciConnectionImpl::UseServiceContext). Results with LOB or
// LONG columns are fetched on the caller's thread: a LOB is read through
// the service context as its row becomes current, and a LONG row may be as
// large as 2 GB.
class TOciQueryImpl final : public TQueryImpl {
public:
    explicit TOciQueryImpl(TOciConnectionImpl& connection);
    ~TOciQueryImpl() override;

    bool Execute(const std::string& sql, TParams& params, const TQueryOptions& options,
                 std::vector<TField>& fields) override;
    bool Fetch(std::vector<TField>& fields) override;
    std::int64_t RowsAffected() const override { return FRowsAffected; }
    std::optional<std::int64_t> HeldRowCount() const override { return std::nullopt; }
    void Close() override;
    void Prepare(const std::string& sql, TParams& params) override;
    void Unprepare() override;
    bool Prepared() const override { return FExplicitlyPrepared; }

    // The session ends: give back statement and descriptors while it still exists.
    void Detach() noexcept;
    // Frees the service context for another call; the blocks fetched stay.
    void PauseFetching();
    // The connection object goes away before this query.
    void Orphan() noexcept { FConnection = nullptr; }

    // Rows per round trip for rows of rowBytes bytes of buffers: fetchRows
    // when it is above 0 (still within 16 MB a block), else what fills about
    // 4 MB, from 100 to 10 000 rows. Round trips, not decoding, bound the
    // speed over a network: 50 rows a trip at 1 ms latency cost 20 s per
    // million rows.
    static std::size_t BlockRows(int fetchRows, std::size_t rowBytes);

private:
    struct TBind;
    struct TColumnSlot;
    struct TColumn;
    // A block fetched into the buffers of one slot; a failed fetch as Error.
    struct TBlock {
        std::size_t Slot = 0;
        std::size_t Rows = 0;
        bool Last = false;
        std::exception_ptr Error;
    };
    // Blocks fetched ahead and not yet read.
    static constexpr std::size_t FetchAheadBlocks = TBlockFetcher<TBlock>::QueueBlocks;

    TOciConnectionImpl& Connection() const;
    void PrepareStatement(const std::string& sql);
    void ReleaseStatement() noexcept;
    void ReleaseBinds() noexcept;
    void BindParams(TParams& params);
    void BindOne(TBind& b, const TParam& p);
    void Define(std::vector<TField>& fields, const TQueryOptions& options);
    // Points the define of a column at a slot's buffers, made on first use.
    void DefineSlot(std::size_t column, std::size_t slot, Oci::OCIError* err);
    TBlock FetchBlock(std::size_t slot, Oci::OCIError* err);
    // On the fetching thread: the next slot of the ring, its failure kept.
    TBlock FetchAhead();
    // Makes the next block current; false when it holds no rows.
    bool NextBlock();
    static Oci::sb4 ReceivePiece(void* context, Oci::OCIDefine* define, Oci::ub4 row, void** buffer, Oci::ub4** length,
                                 Oci::ub1* piece, void** indicator, Oci::ub2** code);
    void SetRow(std::vector<TField>& fields);
    void ReadLob(TColumn& c, std::size_t row);
    void FreeIfTemporary(Oci::OCILobLocator* loc);
    void FreeUnreadLobs() noexcept;

    TOciConnectionImpl* FConnection;

    TOciStmtHandle FStmt;
    std::string FStmtSql; // the text of FStmt
    Oci::ub2 FStmtType = 0;
    bool FExplicitlyPrepared = false;

    std::vector<std::unique_ptr<TBind>> FBinds;
    std::vector<std::unique_ptr<TColumn>> FColumns;
    std::vector<char> FLobChunk;

    bool FActive = false;       // a result is open
    bool FLastBlock = false;    // the server has no rows after the block
    std::size_t FBlockRows = 1; // rows asked per fetch
    std::size_t FRowsInBlock = 0;
    std::size_t FRow = 0;  // current row in the block, FRowsInBlock before the first
    std::size_t FSlot = 0; // the slot of the current block
    std::int64_t FRowsAffected = 0;

    // Slots of buffers per column: 1 when the caller fetches. The defines
    // point at FDefinedSlot; the fetching thread fills FNextSlot next.
    std::size_t FSlotCount = 1;
    std::size_t FDefinedSlot = 0;
    std::size_t FNextSlot = 0;
    // Last: its thread stops before the buffers it fills go.
    TOciErrorHandle FFetchError;
    std::unique_ptr<TBlockFetcher<TBlock>> FFetcher;
};
