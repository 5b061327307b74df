#pragma once

#include <cstdint>
#include <string>

// What one unit of a run came to, for the run's totals and its batch row.
struct TUnitResult {
    // "Success", "Partly" or "Failed".
    std::string Outcome;
    // How reports name the unit.
    std::string Label;
    std::int32_t Rows = 0;
    // The unit's table names, as the batch row shows them.
    std::string SourceItem;
    std::string DestItem;
};
