/*
 * Fills a table structure from a database through the object factory. The dictionary gives the
 * column type texts, and an empty select of the table gives the column names and field types. Each
 * step needs the factory and raises without one; each is logged after it returns.
 */
#include "engine/UDBTableStruct.h"

#include "dac/UQuery.h"
#include "db/UDBDictionary.h"
#include "db/UDBObjectFactory.h"
#include "log/ULog.h"
#include "util/UExceptions.h"

void TDBTableStruct::SetFactory(TDBObjectFactory* factory)
{
    FFactory = factory;
    // A null factory clears the pointer but keeps the previous DBType.
    if (factory)
        SetDBType(factory->GetDBKind());
}

TDBObjectFactory& TDBTableStruct::Factory() const
{
    if (!FFactory)
        throw ETabrelayError("TDBTableStruct: no database object factory is set");
    return *FFactory;
}

void TDBTableStruct::FillStruct()
{
    TLogger& log = TLog::Global();
    log.Info("TDBTableStruct.FillStruct, DBType: " + GetDBType());
    TDBDictionary& dictionary = Factory().GetDictionary();
    FieldDBTypes = dictionary.GetDBFieldTypes(SchemaName, TableName);
    log.Info("TDBTableStruct.FillStruct, GetFieldDBTypes: " + SchemaName + "." + TableName);
    // "where 1=0" returns no rows, so only the column metadata comes back.
    const std::string sql = dictionary.GetSelectAllSql(SchemaName, TableName) + " where 1=0";
    FetchFieldNamesAndTypes(sql);
    log.Info("TDBTableStruct.FillStruct, FetchFieldNamesAndTypes: " + sql);
}

void TDBTableStruct::FetchFieldNamesAndTypes(const std::string& sql)
{
    // Cleared first so that a second fill does not add to the previous columns.
    FetchedFieldNames.Clear();
    FieldNames.Clear();
    FieldTypes.clear();
    TQuery query(Factory().GetConnection());
    // No record count, a one-way cursor and one row per fetch keep the open cheap, since no row is
    // read.
    query.QueryRecCount = false;
    query.UniDirectional = true;
    query.FetchRows = 1;
    query.SetSQL(sql);
    query.Open();
    for (int i = 0; i < query.FieldCount(); ++i) {
        const TField& field = query.Fields(i);
        FetchedFieldNames.Add(field.FieldName());
        FieldNames.Add(field.FieldName());
        // Types are keyed by name: a name that appears twice in the result keeps the last type,
        // while both lists keep each occurrence.
        FieldTypes[field.FieldName()] = field.DataType();
    }
}
