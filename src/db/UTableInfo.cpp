/*
 * Resets a table description, and splits an index's column text at each comma.
 */
#include "db/UTableInfo.h"

void TTableInfo::Clear()
{
    *this = TTableInfo();
}

std::vector<std::string> TTableInfo::IndexColumnNames(int i) const
{
    const std::string text = IndexColumns.ValueFromIndex(i);
    std::vector<std::string> columns;
    std::size_t from = 0;
    // No trimming. An empty text gives one empty name, and "a,,b" gives "a", "", "b".
    for (std::size_t comma; (comma = text.find(',', from)) != std::string::npos; from = comma + 1)
        columns.push_back(text.substr(from, comma - from));
    columns.push_back(text.substr(from));
    return columns;
}
