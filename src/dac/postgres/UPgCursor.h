#pragma once

#include "dac/UBlockFetcher.h"
#include "dac/postgres/UPgHandle.h"

#include <cstddef>
#include <optional>
#include <string>

class TPgConnectionImpl;

// A cursor over one statement inside the open transaction, read forward in
// blocks: a result of a million rows arrives as large results instead of a
// million one-row results, and memory holds a few blocks whatever the size
// of the result. The first block has blockRows rows; the next are sized
// from the rows seen to about BlockBytes, at least blockRows and at most
// MaxBlockRows rows, so that narrow rows take fewer round trips and wide
// ones no more memory.
//
// Threads: the blocks are fetched ahead on a thread of the cursor's own
// (TBlockFetcher), so that the server and libpq prepare the next block while
// the caller works on the current one. Everything else runs on the caller's
// thread. While that thread fetches, the connection is the cursor's: before
// the caller's thread sends any other command it calls Pause, which waits
// for the FETCH in flight; NextBlock fetches on again.
//
// The fetching thread sends the next FETCH before it hands over a block
// (pipeline mode), so the server makes the next block while the client
// takes this one in, instead of waiting a round trip for each. Pause takes
// the outcome of that FETCH in as the next block and ends the pipeline, on
// the caller's thread once the fetching thread has stopped.
class TPgCursor {
public:
    static constexpr std::size_t BlockBytes = 512 * 1024;
    static constexpr int MaxBlockRows = 10000;

    TPgCursor(TPgConnectionImpl& connection, int blockRows);
    ~TPgCursor();
    TPgCursor(const TPgCursor&) = delete;
    TPgCursor& operator=(const TPgCursor&) = delete;

    // Declares the cursor for a statement with positional parameters; the
    // server's result (PGRES_COMMAND_OK when it was declared).
    TPgResultHandle Declare(const std::string& pgSql, int paramCount, const char* const* values, const int* lengths);
    // The next block, in order: PGRES_TUPLES_OK, or the failure of the FETCH.
    TPgResultHandle NextBlock();
    // Whether the block NextBlock gave last was the last one (shorter than
    // the FETCH asked for, or a failure).
    bool Exhausted() const { return FExhausted; }
    // Frees the connection for the caller's thread; the blocks fetched stay.
    void Pause();
    // The connection goes away: the fetching thread stops, and nothing more
    // is sent on the connection or read from it.
    void Abandon();
    // The statement that closes the cursor.
    std::string CloseSql() const { return "CLOSE " + FName; }

private:
    struct TBlock {
        TPgResultHandle Result;
        bool Last = true;
    };
    // On the fetching thread: the next block, the FETCH after it sent.
    TBlock Fetch();
    bool SendFetch();
    // The outcome of the FETCH sent first.
    TBlock TakeFetch();
    // The rows of the next FETCH, from the sizes of the values of `block`.
    void SizeNextFetch(const PGresult* block);
    // On the caller's thread, the fetching thread stopped: the FETCH sent
    // ahead is taken in, and the connection leaves pipeline mode.
    void EndPipeline();

    TPgConnectionImpl& FConnection;
    const int FMinRows;
    const std::string FName;
    bool FExhausted = false;
    // Used by one thread at a time (see above): the rows the next FETCH asks
    // for, and those the FETCH sent and not yet taken asked for (0: none is).
    int FNextRows;
    int FAheadRows = 0;
    bool FAbandoned = false;
    // Taken in by EndPipeline: the block the next Fetch gives.
    std::optional<TBlock> FTaken;
    // Last: it stops its thread before the members it uses go.
    TBlockFetcher<TBlock> FFetcher;
};
