#pragma once

#include "util/UStringList.h"

#include <string>
#include <vector>

// One table's description as the dictionary reads it and the type map, the
// table creator and the create-table dialog pass it on. Plain data: every
// list is keyed by column name (or index name) and keeps the database's order.
class TTableInfo {
public:
    std::string SchemaName;
    std::string TableName;
    // Column names in the order the database reports them.
    TStringList ColumnNames;
    // Column → type text.
    TStringList ColumnTypes;
    // Column → "-1" when NOT NULL, "0" otherwise.
    TStringList NotNulls;
    // Column → "-1" for each column of the primary key (only those).
    TStringList PrimaryKeys;
    // Column → boolean text; filled by the create-table dialog only.
    TStringList AutoIncrements;
    // Column → default expression as the database stores it.
    TStringList DefaultValues;
    // Index → its column names joined by ",".
    TStringList IndexColumns;
    // Index → "UNIQUE" or "NON_UNIQUE"; column readers also put each column
    // here with "No", which readers of index types pass over.
    TStringList IndexTypes;

    void Clear();
    // The column names of the index at position i of IndexColumns.
    std::vector<std::string> IndexColumnNames(int i) const;
};
