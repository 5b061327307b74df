/*
 * Both overloads refill FieldTypes with "name=target type" entries through a TQueryFieldTypeMap
 * set to the target kind and the run's DefaultFieldType, then call Finish, which lets the target
 * kind's helper adjust the finished list and logs source and result. The first converts field type
 * names taken from a list. The second reads each open field's data type, size, precision and
 * scale, and builds the source list itself so it can be logged.
 */
#include "db/UTableCreateHelper.h"

#include "dac/UQuery.h"
#include "db/UDBHelper.h"
#include "db/UQueryFieldTypeMap.h"
#include "log/ULog.h"

void TTableCreateHelper::MapQueryFields(const TStringList& fieldTypeList, const std::string& targetKind)
{
    TQueryFieldTypeMap map;
    map.SetTargetKind(targetKind);
    map.DefaultFieldType = DefaultFieldType;
    FieldTypes.Clear();
    for (int i = 0; i < fieldTypeList.Count(); ++i)
        FieldTypes.Add(fieldTypeList.Names(i) + "=" + map.ConvertFieldType(fieldTypeList.ValueFromIndex(i)));
    Finish(fieldTypeList, targetKind);
}

void TTableCreateHelper::MapQueryFields(TQuery& query, const std::string& targetKind)
{
    TQueryFieldTypeMap map;
    map.SetTargetKind(targetKind);
    map.DefaultFieldType = DefaultFieldType;
    TStringList source;
    FieldTypes.Clear();
    for (int i = 0; i < query.FieldCount(); ++i) {
        const TField& f = query.Fields(i);
        source.Add(f.FieldName() + "=" + FieldTypeName(f.DataType()));
        FieldTypes.Add(f.FieldName() + "=" + map.ConvertFieldType(f.DataType(), f.Size(), f.Precision(), f.Scale()));
    }
    Finish(source, targetKind);
}

void TTableCreateHelper::Finish(const TStringList& source, const std::string& targetKind)
{
    // Runs only once FieldTypes is complete, so the helper sees every column at once.
    NewDBHelper(targetKind)->AdjustFieldTypes(FieldTypes);
    TLogger& log = TLog::Global();
    log.Debug("Source DB Type: Query");
    log.Debug(source.Text());
    log.Debug("Dest DB Type: " + targetKind);
    log.Debug(FieldTypes.Text());
}
