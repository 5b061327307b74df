#pragma once

#include "dac/UTransactionScope.h"
#include "model/UUnitResult.h"

#include <cstdint>
#include <exception>
#include <optional>
#include <string>

class TConvertOutputer;
class TConvertSession;
class TGridDataConverter;

// Runs units of one session on that session's connections, one at a time:
// the unit's transaction, the converter, the lines of a failure. A run
// keeps one over its own session; each lane of a parallel run one over the
// lane's copy. Everything it does runs on one thread.
class TUnitRunner {
public:
    // All borrowed; the run's settings are the converter's.
    TUnitRunner(TConvertSession& session, TGridDataConverter& converter, TConvertOutputer& outputer);

    // The source's read-only snapshot, when the settings ask for one: the
    // transaction's own, or the one a token of ExportSnapshot names.
    void OpenSnapshot(const std::string& snapshot);
    void CloseSnapshot() { FSnapshot.reset(); }
    // A token for other connections to see the open snapshot; empty when
    // there is none or the source cannot share it.
    std::string ExportSnapshot();
    // ConfigOne, the rows, AfterConvertOne and the commit of unit `index`.
    TUnitResult Run(int index);

    // Whether results name the unit's tables (for a batch outputer).
    bool KeepsItemNames = false;

private:
    TUnitResult Fail(const std::string& message, const std::string& place, const std::string& label);
    TUnitResult Result(const std::string& outcome, const std::string& label, std::int32_t rows) const;
    // Connects again a side that broke in an earlier unit; raises when it cannot.
    void ReconnectLostSides();
    // The text of a unit that failed: the error's own, or, when a
    // connection broke, what was lost with it.
    std::string FailureText(const std::exception& e, bool unitRolledBack);

    TConvertSession& FSession;
    TGridDataConverter& FConverter;
    TConvertOutputer& FOutputer;
    std::optional<TTransactionScope> FSnapshot;
};
