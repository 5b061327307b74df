#pragma once

#include "util/UStringList.h"

#include <memory>
#include <string>

class TConnection;
class TQuery;

// Answers catalogue questions the same way for every provider. Kinds:
// "Tables", "Columns", "Indexes", "IndexColumns"; restrictions by name:
// "TABLE_CATALOG", "TABLE_SCHEMA", "TABLE_NAME", "TABLE_TYPE" ("TABLE" or
// "VIEW"). A name in double quotes is taken without them; an empty schema
// means the connection's current schema. Result columns:
//   Tables:       TABLE_CATALOG, TABLE_SCHEMA, TABLE_NAME, TABLE_TYPE
//   Columns:      TABLE_CATALOG, TABLE_SCHEMA, TABLE_NAME, COLUMN_NAME, COLUMN_POSITION, DATA_TYPE,
//                 DATA_LENGTH, DATA_PRECISION, DATA_SCALE, NULLABLE (0 = not null), DEFAULT_VALUE
//   Indexes:      TABLE_CATALOG, TABLE_SCHEMA, TABLE_NAME, INDEX_SCHEMA, INDEX_NAME, UNIQUE (1 or 0)
//   IndexColumns: TABLE_CATALOG, TABLE_SCHEMA, TABLE_NAME, INDEX_SCHEMA, INDEX_NAME, COLUMN_NAME,
//                 COLUMN_POSITION, SORT_ORDER
// Names are bound as parameters, never pasted into the statements.
class TMetaData {
public:
    explicit TMetaData(TConnection& connection) : FConnection(connection) {}

    // An open query over the answer; raises for an unknown kind.
    std::unique_ptr<TQuery> GetMetaData(const std::string& kind, const TStringList& restrictions);

private:
    TConnection& FConnection;
};
