#pragma once

#include "db/UTableInfoMapper.h"
#include "util/UStringList.h"

#include <memory>
#include <string>

class TDBDictionary;
class TDBObjectFactory;
class TTableCreateHelper;
class TTableCreator;

// Prepares the create-table dialog for the target of one transfer: the
// target's dictionary, a table creator of the target kind bound to the
// target's SQL executor, and the table to offer. The dialog itself belongs
// to the window.
class TDestTableCreator {
public:
    explicit TDestTableCreator(TDBObjectFactory& targetFactory);
    virtual ~TDestTableCreator();
    TDestTableCreator(const TDestTableCreator&) = delete;
    TDestTableCreator& operator=(const TDestTableCreator&) = delete;

    TDBDictionary& Dictionary();
    std::unique_ptr<TTableCreator> NewCreator() const;

    // A table source: its description mapped to the target.
    std::unique_ptr<TTableInfo> PrepareFromTable(const TTableInfoMapper::TTableInfoReader& readSourceTable,
                                                 const std::string& sourceKind, const std::string& sourceSchema,
                                                 const std::string& sourceTable, const std::string& targetSchema,
                                                 const std::string& targetTable) const;
    // A query source: the columns of ColumnList.
    std::unique_ptr<TTableInfo> PrepareFromFields(const TTableCreateHelper& helper, const std::string& schema,
                                                  const std::string& table) const;

    // name=type of every column: the helper's mapped types when it has any,
    // otherwise its bare names with defaultType; an empty name becomes
    // "Field_" + its position (from 1), a repeated name gets "_2", "_3", ...
    static TStringList ColumnList(const TTableCreateHelper& helper, const std::string& defaultType);

    // The DefaultFieldType of config.ini for text columns; empty: the kind's.
    std::string DefaultFieldType;

protected:
    TDBObjectFactory& FFactory;
};
