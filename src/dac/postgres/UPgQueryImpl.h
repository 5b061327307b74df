#pragma once

#include "dac/UQueryImpl.h"
#include "dac/postgres/UPgBinaryCopy.h"
#include "dac/postgres/UPgCursor.h"
#include "dac/postgres/UPgHandle.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

class TPgConnectionImpl;

// One statement over libpq. Named parameters become positional ones; values
// are sent as text (bytes as bytea hex text) so that a statement prepared
// before its values are known binds any type. Streaming inside a read-only
// transaction reads through a cursor in blocks of the fetch size (at least
// MinCursorFetchRows); elsewhere
// (and for statements a cursor cannot run) it uses single-row mode. Either
// way memory holds a few blocks whatever the size of the result. The
// cursor's blocks are fetched ahead on a thread of its own (see TPgCursor);
// the query itself is used from one thread only.
class TPgQueryImpl final : public TQueryImpl {
public:
    explicit TPgQueryImpl(TPgConnectionImpl& connection);
    ~TPgQueryImpl() override;

    bool Execute(const std::string& sql, TParams& params, const TQueryOptions& options,
                 std::vector<TField>& fields) override;
    bool Fetch(std::vector<TField>& fields) override;
    std::int64_t RowsAffected() const override { return FRowsAffected; }
    std::optional<std::int64_t> HeldRowCount() const override;
    void Close() override;
    void Prepare(const std::string& sql, TParams& params) override;
    void Unprepare() override;
    bool Prepared() const override;
    bool CanBatch() const override { return true; }
    // A pipeline ended by one sync: the sets run in the transaction it
    // implies, or inside an open transaction under a savepoint.
    std::optional<TBatchRefusal> ExecuteBatch(const std::string& sql, std::span<TParams> rows) override;
    // COPY ... FROM STDIN, in text or in the binary form of TPgBinaryCopy.
    void BeginCopyIn(const std::string& target, TCopyFormat format) override;
    // When the server inferred a type of TPgBinaryCopy for each column's
    // parameter (and counts time in integers).
    bool OffersBinaryCopy(const TParams& params, const std::vector<int>& columnParams) override;
    bool AppendCopyLine(const TParams& row, const std::vector<int>& columnParams, TCopyFormat format,
                        std::string& out) const override;
    void PutCopyLines(std::string_view lines, std::size_t rows) override;
    void ReadCopyLine(std::string_view line, const std::vector<int>& columnParams,
                      const std::vector<TFieldType>& columnTypes, TCopyFormat format, TParams& row) const override;
    void EndCopyIn() override;
    void CopyInResult() override;
    std::optional<std::size_t> CopyRefusedRow() const override { return FCopyRefusedRow; }
    void StartCopyIn(const std::string& target, TCopyFormat format) override;
    bool CopyInReady() override;
    // Another command needs the connection: an open COPY ends unstored, and
    // the outcome of an ended one is read and kept for CopyInResult.
    void SettleCopyIn();

    // Frees the connection for another command: a single-row stream is
    // read to its end into memory, a cursor stays open.
    void BufferRemainingRows();
    // The connection goes away: forget the stream without touching it.
    void Detach();
    bool StartedInTransaction() const { return FStartedInTransaction; }

private:
    void Translate(const std::string& sql);
    void BindValues(TParams& params);
    void Describe(const PGresult* result, std::vector<TField>& fields);
    void SetRow(const PGresult* result, int row, std::vector<TField>& fields) const;
    TPgResultHandle NextStreamResult();
    // Declares a cursor for the statement just bound and reads its first
    // block; false, with the transaction as it was, when the server does not
    // take the statement as a cursor.
    bool OpenCursor(int paramCount, int blockRows, std::vector<TField>& fields);
    // Points FRow at the next row of the cursor, fetching the next block
    // when the current one is used up; false after the last row.
    bool NextCursorRow();
    // Ends the cursor's stream; `failed`: its savepoint is rolled back.
    void EndCursor(bool failed);
    void EndStream();
    // Ends the savepoint of a stream in a snapshot: undone when the stream
    // failed or was cancelled.
    void EndStreamGuard(bool undo);
    void TakeRowsAffected(const PGresult* result);
    // Sends the sets of a pipeline and reads their results; the first
    // failure. `guarded`: a savepoint is set first and released last.
    std::optional<TBatchRefusal> RunPipeline(bool usePrepared, std::span<TParams> rows, bool guarded);
    // Sends a statement without parameters into the pipeline.
    bool SendPlain(const char* sql);
    void SendCopyData(std::string_view data);
    // The kinds OffersBinaryCopy found, which binary lines of these columns need.
    const std::vector<TPgBinaryCopy::TKind>& BinaryKinds(const std::vector<int>& columnParams) const;
    // Reads what has come of a COPY's start without waiting; true once it
    // is open (raises when it was refused).
    bool TakeStartResults();
    // Waits until the COPY started is open.
    void FinishCopyStart();
    // Sends the end of the open COPY, with `error` as the reason to keep nothing.
    void SendCopyEnd(const char* error);

    TPgConnectionImpl& FConnection;

    // The last statement translated, and what it became.
    std::string FSourceSql;
    std::string FPgSql;
    std::vector<std::string> FParamNames;

    std::vector<const char*> FValues;
    std::vector<int> FLengths;
    std::vector<std::string> FEncoded;

    std::string FStatementName;
    std::string FPreparedSql;
    unsigned FPreparedGeneration = 0;

    TPgResultHandle FResult;  // the whole result, or the current streamed row
    TPgResultHandle FPending; // the first streamed row, read by Execute
    int FRow = -1;
    bool FStreaming = false;
    bool FAttached = false; // the stream still reads from the connection
    std::deque<TPgResultHandle> FBuffered;
    // The cursor of a stream in a read-only transaction; FResult holds its
    // current block.
    std::unique_ptr<TPgCursor> FCursor;
    std::vector<bool> FByteaColumns;
    // The COPY: its statement, its state, the rows not yet handed to libpq,
    // whether sending failed, and its outcome once read.
    enum class TCopyState { None, Starting, Open, Ended };
    std::string FCopySql;
    TCopyState FCopyState = TCopyState::None;
    bool FCopyBinary = false;
    // The kinds of the columns of binary lines, found by OffersBinaryCopy.
    std::vector<TPgBinaryCopy::TKind> FCopyKinds;
    bool FCopySendFailed = false;
    // The COPY runs inside an open transaction, under a savepoint.
    bool FCopyGuarded = false;
    std::size_t FCopySentRows = 0;
    std::optional<std::size_t> FCopyRefusedRow;
    TPgResultHandle FCopyResult;
    std::int64_t FRowsAffected = 0;
    bool FStartedInTransaction = false;
    // The stream runs under a savepoint, so that closing it early can cancel
    // it without ending the transaction.
    bool FStreamGuarded = false;
};
