/*
 * Creates target tables through a table creator taken from the target factory. CreateTableLike
 * reads and maps a source table's description and creates only the table. It keeps both the
 * description and the creator so that a later CreateIndexes can add the indexes once the rows are
 * in. CreateTableFromFields builds a description from name=type lines and creates it through
 * CreateTable. It then clears the creator, so a following CreateIndexes returns true at once.
 */
#include "db/UCreateDestTableCommand.h"

#include "db/UDBObjectFactory.h"
#include "db/UTableCreator.h"
#include "db/UUniSqlExecutor.h"
#include "util/UExceptions.h"

TCreateDestTableCommand::TCreateDestTableCommand(TDBObjectFactory& targetFactory,
                                                 TTableInfoMapper::TTableInfoReader readSourceTable)
    : FFactory(targetFactory), FReadSourceTable(std::move(readSourceTable))
{
}

TCreateDestTableCommand::~TCreateDestTableCommand() = default;

std::string TCreateDestTableCommand::CreateTableLike(const std::string& sourceKind, const std::string& sourceSchema,
                                                     const std::string& sourceTable, const std::string& targetKind,
                                                     const std::string& targetSchema, const std::string& targetTable)
{
    if (!FReadSourceTable)
        throw ETabrelayError("TCreateDestTableCommand.CreateTableLike: no source dictionary");
    // Cleared first so that if mapping or creation throws, CreateIndexes cannot reach the previous
    // table's creator.
    FCreator.reset();
    FTableInfo = TTableInfoMapper(FReadSourceTable)
                     .Map(sourceKind, sourceSchema, sourceTable, targetKind, targetSchema, targetTable);
    auto creator = FFactory.NewBoundTableCreator(DefaultFieldType);
    // The description stays in the member rather than a local, so what is handed to the creator
    // outlives this call together with FCreator.
    creator->SetTableInfo(FTableInfo.get());
    creator->CreateTableOnly();
    // Stored only after CreateTableOnly returns, so a failed creation leaves no indexes pending.
    FCreator = std::move(creator);
    return FTableInfo->TableName;
}

bool TCreateDestTableCommand::CreateIndexes()
{
    // No creator counts as success: either nothing was created, creation failed, or the table came
    // from CreateTableFromFields.
    return !FCreator || FCreator->CreateIndexes();
}

std::string TCreateDestTableCommand::CreateTableFromFields(const std::string& schema, const std::string& table,
                                                           const TStringList& fieldTypes)
{
    auto creator = FFactory.NewBoundTableCreator(DefaultFieldType);
    auto info = std::make_unique<TTableInfo>();
    info->SchemaName = schema;
    info->TableName = creator->NormalizeTableName(table);
    for (const std::string& line : fieldTypes.Items()) {
        const bool typed = line.find('=') != std::string::npos;
        // A line "id=integer" gives the name "id" and the type "integer". A bare "note" gives the
        // name "note" with an empty type.
        const std::string name = creator->NormalizeFieldName(typed ? line.substr(0, line.find('=')) : line);
        info->ColumnNames.Add(name);
        info->ColumnTypes.Add(name + "=" + (typed ? line.substr(line.find('=') + 1) : std::string()));
        // Every column is nullable, is not a key and is not auto-incremented.
        info->NotNulls.Add(name + "=false");
        info->PrimaryKeys.Add(name + "=false");
        info->AutoIncrements.Add(name + "=false");
    }
    creator->SetTableInfo(info.get());
    creator->CreateTable();
    // The previous description is replaced only after CreateTable has returned.
    FTableInfo = std::move(info);
    FCreator.reset(); // its indexes (none) are made
    return FTableInfo->TableName;
}
