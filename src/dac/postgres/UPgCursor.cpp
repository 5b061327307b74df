/*
 * Reads a server cursor forward in blocks with one FETCH kept in flight. The fetching thread calls
 * Fetch, which takes the outcome of the FETCH sent earlier and, unless that block was the last,
 * sends the next one before handing the block over. FAheadRows is nonzero exactly while a FETCH is
 * in flight. Pause stops that thread and ends the pipeline on the caller's thread, keeping the
 * in-flight outcome in FTaken for the next Fetch.
 */
#include "dac/postgres/UPgCursor.h"

#include "dac/postgres/UPgConnectionImpl.h"

#include <algorithm>
#include <utility>

TPgCursor::TPgCursor(TPgConnectionImpl& connection, int blockRows)
    : FConnection(connection), FMinRows(blockRows), FName(connection.NextCursorName()), FNextRows(blockRows),
      FFetcher([this] { return Fetch(); })
{
}

TPgCursor::~TPgCursor()
{
    // Leaves the connection out of pipeline mode with no FETCH outstanding, so later commands on
    // it can run.
    Pause();
}

void TPgCursor::Pause()
{
    FFetcher.Pause();
    EndPipeline();
}

void TPgCursor::Abandon()
{
    FFetcher.Pause();
    // Makes EndPipeline, and so any later Pause or the destructor, leave the connection untouched.
    FAbandoned = true;
}

TPgResultHandle TPgCursor::Declare(const std::string& pgSql, int paramCount, const char* const* values,
                                   const int* lengths)
{
    const std::string sql = "DECLARE " + FName + " NO SCROLL CURSOR FOR " + pgSql;
    return TPgResultHandle(
        PQexecParams(FConnection.Handle(), sql.c_str(), paramCount, nullptr, values, lengths, nullptr, 0));
}

TPgResultHandle TPgCursor::NextBlock()
{
    TBlock block = FFetcher.Next();
    FExhausted = block.Last;
    return std::move(block.Result);
}

TPgCursor::TBlock TPgCursor::Fetch()
{
    // A block kept by EndPipeline comes first; FAheadRows is then 0, so the next call sends a
    // fresh FETCH.
    if (FTaken) {
        TBlock taken = std::move(*FTaken);
        FTaken.reset();
        return taken;
    }
    if (FAheadRows == 0) {
        PGconn* conn = FConnection.Handle();
        // Failed, the block carries no result, and the caller raises libpq's message.
        const bool piped = PQpipelineStatus(conn) != PQ_PIPELINE_OFF || PQenterPipelineMode(conn);
        if (!piped || !SendFetch())
            return {};
    }
    TBlock block = TakeFetch();
    if (!block.Last)
        SendFetch();
    return block;
}

bool TPgCursor::SendFetch()
{
    PGconn* conn = FConnection.Handle();
    const std::string sql = "FETCH FORWARD " + std::to_string(FNextRows) + " FROM " + FName;
    // Without a sync the server would keep the FETCH's rows until more come.
    if (!PQsendQueryParams(conn, sql.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0) || !PQsendFlushRequest(conn) ||
        PQflush(conn) != 0)
        return false;
    FAheadRows = FNextRows;
    return true;
}

TPgCursor::TBlock TPgCursor::TakeFetch()
{
    PGconn* conn = FConnection.Handle();
    TPgResultHandle result(PQgetResult(conn));
    // The end of the FETCH's results.
    while (PGresult* rest = PQgetResult(conn))
        PQclear(rest);
    const int asked = std::exchange(FAheadRows, 0);
    // Fewer rows than asked means the cursor ran out: asking 1000 and getting 400 ends it.
    const bool last = !result || PQresultStatus(result.get()) != PGRES_TUPLES_OK || PQntuples(result.get()) < asked;
    if (!last)
        SizeNextFetch(result.get());
    return {std::move(result), last};
}

void TPgCursor::SizeNextFetch(const PGresult* block)
{
    // The first rows tell well enough, at a small cost per block; libpq
    // keeps a pointer and a length beside each value.
    const int rows = std::min(PQntuples(block), 64), fields = PQnfields(block);
    if (rows == 0)
        return;
    std::size_t bytes = 0;
    for (int r = 0; r < rows; ++r)
        for (int f = 0; f < fields; ++f)
            bytes += static_cast<std::size_t>(PQgetlength(block, r, f)) + 16;
    // Example: 64 sampled rows of 4 values of 10 bytes give 104 bytes a row, 120 with the 16
    // added, and 524288 / 120 = 4369 rows before the clamp.
    const std::size_t perRow = bytes / static_cast<std::size_t>(rows) + 16;
    FNextRows = static_cast<int>(std::clamp<std::size_t>(BlockBytes / perRow, static_cast<std::size_t>(FMinRows),
                                                         static_cast<std::size_t>(std::max(FMinRows, MaxBlockRows))));
}

void TPgCursor::EndPipeline()
{
    PGconn* conn = FConnection.Handle();
    if (FAbandoned || !conn || PQpipelineStatus(conn) == PQ_PIPELINE_OFF)
        return;
    // The FETCH in flight becomes the next block, so no rows are lost when NextBlock fetches on.
    if (FAheadRows > 0)
        FTaken = TakeFetch();
    // A broken connection fails the next command, which tells it.
    if (!PQpipelineSync(conn))
        return;
    while (PGresult* r = PQgetResult(conn)) {
        const bool synced = PQresultStatus(r) == PGRES_PIPELINE_SYNC;
        PQclear(r);
        if (synced)
            break;
    }
    PQexitPipelineMode(conn);
}
