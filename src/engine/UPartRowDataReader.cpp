#include "engine/UPartRowDataReader.h"

#include <algorithm>

// Sums in 64 bits: a first row or limit near the 32-bit range must not wrap.
std::int32_t TPartRowDataReader::RecordCount()
{
    std::int64_t n = std::int64_t{Inner().RecordCount()} + 1 - FFirstRow;
    n = std::max<std::int64_t>(std::min<std::int64_t>(n, FRowLimit), 0);
    return static_cast<std::int32_t>(n);
}

void TPartRowDataReader::GotoIndex(std::int32_t rowNumber)
{
    Inner().GotoIndex(static_cast<std::int32_t>(std::int64_t{rowNumber} + FFirstRow - 1));
}

std::int32_t TPartRowDataReader::RecNo() const
{
    return static_cast<std::int32_t>(std::int64_t{Inner().RecNo()} - FFirstRow + 1);
}
