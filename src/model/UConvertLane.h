#pragma once

#include "engine/UGridDataConverter.h"
#include "engine/UUnitBlockOutputer.h"
#include "log/ULogCapture.h"
#include "model/UUnitInFlight.h"
#include "model/UUnitResult.h"
#include "model/UUnitRunner.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

class TConvertOutputer;
class TConvertSession;
class TConvertSessionObjectFactory;
class TDBObjectFactory;

// One of the units' workers of a parallel run: its own pair of connections
// (beside the run's, through the same tunnels), a copy of the session over
// them, its own converter, and the source snapshot the run shares. Made and
// freed on the run's thread; Run works on the lane's thread, and what it
// logs and writes is held back in a block that the run's thread writes.
class TConvertLane {
public:
    // Logs on beside the session's connections and copies the session;
    // raises what failed. The outputer and its status are the run's; the
    // run's stop flag is read after every row.
    TConvertLane(TConvertSession& session, TConvertOutputer& outputer, TConvertStatus& outputerStatus,
                 const std::string& snapshot, const std::atomic<bool>& stopRequested, const TRunSettings& settings);
    ~TConvertLane();
    TConvertLane(const TConvertLane&) = delete;
    TConvertLane& operator=(const TConvertLane&) = delete;

    // On the lane's thread: runs unit `index`; its lines wait in `block`.
    TUnitResult Run(int index, TLogCapture& block);
    // From any thread: the unit that works now, if any.
    bool InFlight(TUnitInFlight& unit) const;
    TUnitRunner& Runner() { return *FRunner; }

private:
    std::unique_ptr<TDBObjectFactory> FSourceFactory;
    std::unique_ptr<TDBObjectFactory> FTargetFactory;
    std::unique_ptr<TConvertSessionObjectFactory> FSessionFactory;
    std::unique_ptr<TConvertSession> FSession;
    TGridDataConverter FConverter;
    TLogCapture FCapture;
    std::unique_ptr<TUnitBlockOutputer> FOutputer;
    std::unique_ptr<TUnitRunner> FRunner;
    mutable std::mutex FLock;
    // Empty while no unit works.
    std::string FLabel;
};
