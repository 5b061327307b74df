#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

// Fetches the blocks of a result ahead on a thread of its own, at most
// QueueBlocks of them waiting, so that the server and the client library
// prepare the next block while the caller works on the current one.
//
// Threads: Fetch runs on the fetching thread, one call at a time; Next and
// Pause on the caller's thread. While the fetching thread runs, the
// connection is the fetcher's: before the caller's thread sends any other
// command it calls Pause, which waits for the fetch in flight; Next fetches
// on again. Fetch hands over every block, the last one too (its Last set),
// and is not called after it.
template <typename TBlock> class TBlockFetcher {
public:
    explicit TBlockFetcher(std::function<TBlock()> fetch) : FFetch(std::move(fetch)) {}
    ~TBlockFetcher() { Pause(); }
    TBlockFetcher(const TBlockFetcher&) = delete;
    TBlockFetcher& operator=(const TBlockFetcher&) = delete;

    // The next block, in order; not called after the last one.
    TBlock Next()
    {
        std::unique_lock lock(FMutex);
        // Fetching on (after a pause) while the caller works on what was fetched.
        if (!FFetchedLast && !FFetcher.joinable())
            FFetcher = std::thread(&TBlockFetcher::FetchAhead, this);
        FChanged.wait(lock, [this] { return !FBlocks.empty(); });
        TBlock block = std::move(FBlocks.front());
        FBlocks.pop_front();
        lock.unlock();
        FChanged.notify_all();
        return block;
    }

    // Frees the connection for the caller's thread; the blocks fetched stay.
    void Pause()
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

    // Blocks fetched ahead and not yet taken: two keep the fetching thread
    // busy while memory stays flat.
    static constexpr std::size_t QueueBlocks = 2;

private:
    void FetchAhead()
    {
        for (;;) {
            {
                std::unique_lock lock(FMutex);
                FChanged.wait(lock, [this] { return FStop || FBlocks.size() < QueueBlocks; });
                if (FStop)
                    return;
            }
            TBlock block = FFetch();
            const bool last = block.Last;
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

    const std::function<TBlock()> FFetch;
    std::thread FFetcher;
    std::mutex FMutex;
    std::condition_variable FChanged;
    // Guarded by FMutex: the blocks fetched, whether the fetching thread is
    // asked to stop, and whether it fetched the last block.
    std::deque<TBlock> FBlocks;
    bool FStop = false;
    bool FFetchedLast = false;
};
