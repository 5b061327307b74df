#pragma once

#include "dac/UDatabaseError.h"
#include "dac/UField.h"
#include "dac/UParams.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The first parameter set of a batch that the database refused, and why.
struct TBatchRefusal {
    std::size_t Index = 0;
    // The database's error text, as Execute would raise it.
    std::string Message;
};

// The form of COPY data: text lines, or the binary form in which the
// database parses no value.
enum class TCopyFormat : std::uint8_t { Text, Binary };

struct TQueryOptions {
    // False streams rows: only the current block is held in memory.
    bool FetchAll = true;
    // Rows per round trip where the provider fetches in blocks; 0 lets the
    // provider size its blocks by memory.
    int FetchRows = 25;
};

// The fewest rows a provider that reads a stream through a cursor fetches
// per round trip, whatever FetchRows asks: with fewer, the FETCH round trips
// of a large table cost more than the blocks save (measured with
// bench/transfer against PostgreSQL's single-row mode).
constexpr int MinCursorFetchRows = 1000;

// What a provider does for one query object.
class TQueryImpl {
public:
    virtual ~TQueryImpl() = default;

    // Runs the statement. When it returns rows, describes them into `fields`
    // (replacing what was there) and returns true; the first Fetch then gives
    // the first row.
    virtual bool Execute(const std::string& sql, TParams& params, const TQueryOptions& options,
                         std::vector<TField>& fields) = 0;
    // Points the fields at the next row; false after the last one.
    virtual bool Fetch(std::vector<TField>& fields) = 0;
    // Rows changed by the last statement without rows.
    virtual std::int64_t RowsAffected() const = 0;
    // The number of rows of the open result when the provider holds them all.
    virtual std::optional<std::int64_t> HeldRowCount() const = 0;
    virtual void Close() = 0;

    virtual void Prepare(const std::string& sql, TParams& params) = 0;
    virtual void Unprepare() = 0;
    virtual bool Prepared() const = 0;

    // Whether the provider writes in batches (ExecuteBatch and CopyIn).
    virtual bool CanBatch() const { return false; }
    // Runs a statement without rows once per parameter set, in order, sent
    // in one round trip, all or nothing: after a refusal nothing of the batch
    // is kept, and an open transaction stays usable. Returns the first
    // refused set; empty when every set ran. A broken connection raises.
    virtual std::optional<TBatchRefusal> ExecuteBatch(const std::string& /*sql*/, std::span<TParams> /*rows*/)
    {
        throw EDatabaseError("Batches are not supported by this provider");
    }
    // Appends rows to `target` ("table (columns)") in one statement, all or
    // nothing: BeginCopyIn starts it, PutCopyLines sends rows made into
    // lines by AppendCopyLine, EndCopyIn ends it without waiting, so
    // that the database stores the rows while the caller prepares the next,
    // and CopyInResult waits for the outcome and raises the database's
    // error. Any other command on the connection before EndCopyIn ends the
    // statement unstored. Inside an open transaction a refused COPY leaves
    // the transaction usable.
    // The lines sent must all be of the `format` the COPY begins with.
    virtual void BeginCopyIn(const std::string& /*target*/, TCopyFormat /*format*/)
    {
        throw EDatabaseError("Bulk loading is not supported by this provider");
    }
    // Whether the prepared insert, whose parameter columnParams[k] is column
    // k of the COPY, takes lines in the binary format: asked once before
    // its rows are made into lines.
    virtual bool OffersBinaryCopy(const TParams& /*params*/, const std::vector<int>& /*columnParams*/) { return false; }
    // The row as one line of COPY data in `format` (column k of the line is
    // row[columnParams[k]]), appended to `out`: made while the row is at
    // hand, so that the rows of a batch are not read again to send them.
    // False, with `out` as it was, when a value has no binary form: the row
    // then goes as text.
    virtual bool AppendCopyLine(const TParams& /*row*/, const std::vector<int>& /*columnParams*/,
                                TCopyFormat /*format*/, std::string& /*out*/) const
    {
        return true;
    }
    // Sends `rows` lines made by AppendCopyLine, in one text.
    virtual void PutCopyLines(std::string_view /*lines*/, std::size_t /*rows*/) {}
    // The values of a line made by AppendCopyLine back into `row`, column k
    // of type columnTypes[k] (what tells bytes from text).
    virtual void ReadCopyLine(std::string_view /*line*/, const std::vector<int>& /*columnParams*/,
                              const std::vector<TFieldType>& /*columnTypes*/, TCopyFormat /*format*/,
                              TParams& /*row*/) const
    {
    }
    virtual void EndCopyIn() {}
    virtual void CopyInResult() {}
    // After CopyInResult raised: the row the database refused (0-based
    // among the rows sent), when it named one. The error then reads as the
    // same row's insert would read, without the COPY's own context line.
    virtual std::optional<std::size_t> CopyRefusedRow() const { return std::nullopt; }
    // BeginCopyIn without waiting for the database: the first PutCopyLines
    // (or EndCopyIn) waits if it must.
    virtual void StartCopyIn(const std::string& target, TCopyFormat format) { BeginCopyIn(target, format); }
    // Whether the next step of the COPY under way (PutCopyLines after
    // StartCopyIn, CopyInResult after EndCopyIn) would go without waiting.
    virtual bool CopyInReady() { return true; }
};
