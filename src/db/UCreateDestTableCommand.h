#pragma once

#include "db/UTableInfoMapper.h"
#include "util/UStringList.h"

#include <memory>
#include <string>

class TDBObjectFactory;
class TTableCreator;

// Creates a target table unattended: like a source table (mapped through
// the type map), or from a list of columns and types.
class TCreateDestTableCommand {
public:
    // targetFactory: the target database's; readSourceTable: the source
    // dictionary's GetTableInfo (needed by CreateTableLike only).
    explicit TCreateDestTableCommand(TDBObjectFactory& targetFactory,
                                     TTableInfoMapper::TTableInfoReader readSourceTable = {});
    ~TCreateDestTableCommand();
    TCreateDestTableCommand(const TCreateDestTableCommand&) = delete;
    TCreateDestTableCommand& operator=(const TCreateDestTableCommand&) = delete;

    // Creates the table without its indexes (they follow the rows, through
    // CreateIndexes); returns its name.
    std::string CreateTableLike(const std::string& sourceKind, const std::string& sourceSchema,
                                const std::string& sourceTable, const std::string& targetKind,
                                const std::string& targetSchema, const std::string& targetTable);
    // The index statements of the last CreateTableLike; true when none is pending.
    bool CreateIndexes();
    // fieldTypes: name=type lines (a line without "=" is a name of the
    // default type). Names are cleaned; returns the cleaned table name.
    std::string CreateTableFromFields(const std::string& schema, const std::string& table,
                                      const TStringList& fieldTypes);

    // The run's DefaultFieldType for text columns; empty: the kind's.
    std::string DefaultFieldType;

private:
    TDBObjectFactory& FFactory;
    TTableInfoMapper::TTableInfoReader FReadSourceTable;
    // The last table's description and creator, kept for CreateIndexes.
    std::unique_ptr<TTableInfo> FTableInfo;
    std::unique_ptr<TTableCreator> FCreator;
};
