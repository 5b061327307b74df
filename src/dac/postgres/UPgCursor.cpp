#include "dac/postgres/UPgCursor.h"

#include "dac/postgres/UPgConnectionImpl.h"

TPgCursor::TPgCursor(TPgConnectionImpl& connection, int blockRows)
    : FConnection(connection), FBlockRows(blockRows), FName(connection.NextCursorName()),
      FFetchSql("FETCH FORWARD " + std::to_string(blockRows) + " FROM " + FName)
{
}

TPgCursor::~TPgCursor()
{
    Pause();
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
    std::unique_lock lock(FMutex);
    // Fetching on (after a pause) while the caller works on what was fetched.
    if (!FFetchedLast && !FFetcher.joinable())
        FFetcher = std::thread(&TPgCursor::FetchAhead, this);
    // The fetching thread hands over every block it fetched, the last one too.
    FChanged.wait(lock, [this] { return !FBlocks.empty(); });
    TPgResultHandle block = std::move(FBlocks.front());
    FBlocks.pop_front();
    lock.unlock();
    FChanged.notify_all();
    FExhausted = IsLast(block.get());
    return block;
}

void TPgCursor::FetchAhead()
{
    for (;;) {
        {
            std::unique_lock lock(FMutex);
            FChanged.wait(lock, [this] { return FStop || FBlocks.size() < QueueBlocks; });
            if (FStop)
                return;
        }
        TPgResultHandle block(PQexec(FConnection.Handle(), FFetchSql.c_str()));
        const bool last = IsLast(block.get());
        {
            const std::lock_guard lock(FMutex);
            FBlocks.push_back(std::move(block));
            FFetchedLast = last;
        }
        FChanged.notify_all();
        if (last)
            return;
    }
}

void TPgCursor::Pause()
{
    if (!FFetcher.joinable())
        return;
    {
        const std::lock_guard lock(FMutex);
        FStop = true;
    }
    FChanged.notify_all();
    FFetcher.join();
    const std::lock_guard lock(FMutex);
    FStop = false;
}
