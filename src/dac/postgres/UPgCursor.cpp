#include "dac/postgres/UPgCursor.h"

#include "dac/postgres/UPgConnectionImpl.h"

#include <utility>

TPgCursor::TPgCursor(TPgConnectionImpl& connection, int blockRows)
    : FConnection(connection), FBlockRows(blockRows), FName(connection.NextCursorName()),
      FFetchSql("FETCH FORWARD " + std::to_string(blockRows) + " FROM " + FName),
      FFetcher([this] { return Fetch(); }, [this](const TPgResultHandle& block) { return IsLast(block.get()); })
{
}

TPgCursor::~TPgCursor()
{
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
    FAbandoned = true;
}

TPgResultHandle TPgCursor::Fetch()
{
    if (FTaken)
        return std::move(FTaken);
    PGconn* conn = FConnection.Handle();
    if (!FAhead) {
        if (PQpipelineStatus(conn) == PQ_PIPELINE_OFF && !PQenterPipelineMode(conn))
            return TPgResultHandle(PQexec(conn, FFetchSql.c_str()));
        if (!SendFetch())
            return nullptr;
    }
    TPgResultHandle block = TakeFetch();
    FAhead = !IsLast(block.get()) && SendFetch();
    return block;
}

bool TPgCursor::SendFetch()
{
    PGconn* conn = FConnection.Handle();
    // Without a sync the server would keep the FETCH's rows until more come.
    return PQsendQueryParams(conn, FFetchSql.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0) &&
           PQsendFlushRequest(conn) && PQflush(conn) == 0;
}

TPgResultHandle TPgCursor::TakeFetch()
{
    PGconn* conn = FConnection.Handle();
    TPgResultHandle block(PQgetResult(conn));
    // The end of the FETCH's results.
    while (PGresult* rest = PQgetResult(conn))
        PQclear(rest);
    return block;
}

void TPgCursor::EndPipeline()
{
    PGconn* conn = FConnection.Handle();
    if (FAbandoned || !conn || PQpipelineStatus(conn) == PQ_PIPELINE_OFF)
        return;
    if (std::exchange(FAhead, false))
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

TPgResultHandle TPgCursor::Declare(const std::string& pgSql, int paramCount, const char* const* values,
                                   const int* lengths)
{
    const std::string sql = "DECLARE " + FName + " NO SCROLL CURSOR FOR " + pgSql;
    return TPgResultHandle(
        PQexecParams(FConnection.Handle(), sql.c_str(), paramCount, nullptr, values, lengths, nullptr, 0));
}

bool TPgCursor::IsLast(const PGresult* block) const
{
    return !block || PQresultStatus(block) != PGRES_TUPLES_OK || PQntuples(block) < FBlockRows;
}

TPgResultHandle TPgCursor::NextBlock()
{
    TPgResultHandle block = FFetcher.Next();
    FExhausted = IsLast(block.get());
    return block;
}
