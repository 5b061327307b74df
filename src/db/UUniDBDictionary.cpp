/*
 * Lists the table or view names of one schema by asking the metadata service for its "Tables"
 * rows, restricted to the connection's database, the prepared schema name and one table type;
 * GetTables and GetViews differ only in that type.
 */
#include "db/UUniDBDictionary.h"

#include "dac/UMetaData.h"
#include "dac/UQuery.h"

TStringList TUniDBDictionary::GetTables(const std::string& schema)
{
    return GetTablesOfType(schema, "TABLE");
}

TStringList TUniDBDictionary::GetViews(const std::string& schema)
{
    return GetTablesOfType(schema, "VIEW");
}

TStringList TUniDBDictionary::GetTablesOfType(const std::string& schema, const std::string& tableType)
{
    TStringList restrictions;
    restrictions.SetValue("TABLE_CATALOG", GetDatabaseName());
    restrictions.SetValue("TABLE_SCHEMA", PrepareMetaDataName(schema));
    restrictions.SetValue("TABLE_TYPE", tableType);
    TMetaData meta(Connection());
    auto rows = meta.GetMetaData("Tables", restrictions);
    TStringList names;
    // Names are added in the order the metadata rows arrive.
    for (; !rows->Eof(); rows->Next())
        names.Add(FieldText(*rows, "TABLE_NAME"));
    return names;
}
