#include "dac/postgres/UPgCursor.h"

#include "dac/postgres/UPgConnectionImpl.h"

TPgCursor::TPgCursor(TPgConnectionImpl& connection, int blockRows)
    : FConnection(connection), FBlockRows(blockRows), FName(connection.NextCursorName()),
      FFetchSql("FETCH FORWARD " + std::to_string(blockRows) + " FROM " + FName),
      FFetcher([this] { return TPgResultHandle(PQexec(FConnection.Handle(), FFetchSql.c_str())); },
               [this](const TPgResultHandle& block) { return IsLast(block.get()); })
{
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
