/*
 * Serves the target side of a transfer through one factory: its dictionary, table creators bound
 * to its executor, and table descriptions either mapped from a source table or built from a
 * query's columns. The factory is held by reference and must outlive this object.
 */
#include "db/UDestTableCreator.h"

#include "db/UDBObjectFactory.h"
#include "db/UTableCreateHelper.h"
#include "db/UTableCreator.h"
#include "db/UUniSqlExecutor.h"
#include "util/UStrUtils.h"

#include <set>

TDestTableCreator::TDestTableCreator(TDBObjectFactory& targetFactory) : FFactory(targetFactory) {}

TDestTableCreator::~TDestTableCreator() = default;

TDBDictionary& TDestTableCreator::Dictionary()
{
    return FFactory.GetDictionary();
}

std::unique_ptr<TTableCreator> TDestTableCreator::NewCreator() const
{
    // Each call builds a new creator, and DefaultFieldType is read at that moment.
    return FFactory.NewBoundTableCreator(DefaultFieldType);
}

std::unique_ptr<TTableInfo>
TDestTableCreator::PrepareFromTable(const TTableInfoMapper::TTableInfoReader& readSourceTable,
                                    const std::string& sourceKind, const std::string& sourceSchema,
                                    const std::string& sourceTable, const std::string& targetSchema,
                                    const std::string& targetTable) const
{
    // The target kind always comes from the factory, never from the caller.
    return TTableInfoMapper(readSourceTable)
        .Map(sourceKind, sourceSchema, sourceTable, FFactory.GetDBKind(), targetSchema, targetTable);
}

std::unique_ptr<TTableInfo> TDestTableCreator::PrepareFromFields(const TTableCreateHelper& helper,
                                                                 const std::string& schema,
                                                                 const std::string& table) const
{
    auto info = std::make_unique<TTableInfo>();
    info->SchemaName = schema;
    info->TableName = table;
    // A creator is built only to learn the kind's default column type; ColumnNames gets each
    // entry's name and ColumnTypes gets columns[i] in one pass, so index i of both describes one
    // column.
    const TStringList columns = ColumnList(helper, NewCreator()->DefaultType());
    for (int i = 0; i < columns.Count(); ++i) {
        info->ColumnNames.Add(columns.Names(i));
        info->ColumnTypes.Add(columns[i]);
    }
    return info;
}

TStringList TDestTableCreator::ColumnList(const TTableCreateHelper& helper, const std::string& defaultType)
{
    // Mapped types are returned as they stand, without the renaming below.
    if (!helper.FieldTypes.Empty())
        return helper.FieldTypes;
    TStringList columns;
    // Lower-cased names already used: lists look names up without regard to case.
    std::set<std::string> used;
    for (int i = 0; i < helper.ColumnNames.Count(); ++i) {
        std::string name = helper.ColumnNames[i];
        if (name.empty())
            name = "Field_" + std::to_string(i + 1);
        // Example: names "", "id", "ID", "id" give Field_1, id, ID_2 and id_3, since "ID" and the
        // later "id" both meet "id" in used.
        if (used.count(LowerCase(name))) {
            const std::string base = name;
            for (int k = 2; used.count(LowerCase(name)); ++k)
                name = base + "_" + std::to_string(k);
        }
        used.insert(LowerCase(name));
        columns.Add(name + "=" + defaultType);
    }
    return columns;
}
