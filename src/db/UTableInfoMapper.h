#pragma once

#include "db/UTableInfo.h"

#include <functional>
#include <memory>
#include <string>

// Describes the target table of a source table: column types through the
// type map, default values rewritten for the target, indexes the target
// cannot hold dropped.
class TTableInfoMapper {
public:
    // Reads a source table's description (the source dictionary's
    // GetTableInfo); the caller owns the result.
    using TTableInfoReader =
        std::function<std::unique_ptr<TTableInfo>(const std::string& schema, const std::string& table)>;

    explicit TTableInfoMapper(TTableInfoReader readSourceTable);

    // The source table read and mapped; the caller owns the result.
    std::unique_ptr<TTableInfo> Map(const std::string& sourceKind, const std::string& sourceSchema,
                                    const std::string& sourceTable, const std::string& targetKind,
                                    const std::string& targetSchema, const std::string& targetTable) const;
    // The mapping alone, applied in place to a table read from sourceKind.
    static void MapTableInfo(const std::string& sourceKind, const std::string& targetKind, TTableInfo& info);

    // A stored default reduced to its value: ('abc') → abc, 'it''s' → it's,
    // nextval('t_seq'::regclass) → empty, 'x'::text → x, N'abc' → abc.
    static std::string SimplifyDefaultValue(const std::string& defaultValue);

private:
    TTableInfoReader FReadSourceTable;
};
