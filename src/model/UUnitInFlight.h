#pragma once

#include <cstdint>
#include <string>

// A unit of a parallel run that works now, as a progress display shows it.
struct TUnitInFlight {
    std::string Label;
    std::int32_t ConvertedRows = 0;
    // -1 when the reader cannot tell in advance.
    std::int32_t TotalRows = 0;
};
