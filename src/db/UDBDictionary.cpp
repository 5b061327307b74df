/*
 * Implements the generic part of the database dictionary on top of one connection and its dialect
 * helper. SetConnection must come first: Connection and Helper throw until it has been called, and
 * every query, name and metadata call goes through them. Statement texts are built from the
 * helper's qualified names. Columns and indexes come from the metadata service's Columns, Indexes
 * and IndexColumns rowsets and are folded into a TTableInfo or name=value lists. GetTableInfo
 * calls the virtual GetIndexes and then GetTableExtras, so kinds can add to or replace what the
 * catalogue gives.
 */
#include "db/UDBDictionary.h"

#include "dac/UConnection.h"
#include "dac/UMetaData.h"
#include "dac/UQuery.h"
#include "db/UDBHelper.h"
#include "db/UDBKind.h"
#include "db/UDBLogonOption.h"
#include "db/UDBObjectFactory.h"
#include "log/ULog.h"
#include "util/UExceptions.h"
#include "util/UStrUtils.h"

namespace {

// Builds the TABLE_SCHEMA and TABLE_NAME restrictions that narrow a metadata request to one table.
TStringList Restrictions(const std::string& schema, const std::string& table)
{
    TStringList r;
    r.SetValue("TABLE_SCHEMA", schema);
    r.SetValue("TABLE_NAME", table);
    return r;
}

} // namespace

TDBDictionary::TDBDictionary() = default;
TDBDictionary::~TDBDictionary() = default;

void TDBDictionary::SetConnection(TConnection& connection)
{
    FConnection = &connection;
    // The helper follows the provider, so attaching another connection also changes the quoting
    // and record-count rules.
    FHelper = NewDBHelper(connection.ProviderName());
}

TConnection& TDBDictionary::Connection() const
{
    if (!FConnection)
        throw ETabrelayError(ClassName() + ": no connection");
    return *FConnection;
}

const TDBHelper& TDBDictionary::Helper() const
{
    if (!FHelper)
        throw ETabrelayError(ClassName() + ": no connection");
    return *FHelper;
}

std::string TDBDictionary::GetConnectionName() const
{
    // The display name is the kind's connection settings' rule.
    return TDBObjectFactory::NewLogonOption(GetProviderName())->GetConnectionName(Connection());
}

std::string TDBDictionary::GetProviderName() const
{
    return Connection().ProviderName();
}

std::string TDBDictionary::GetDatabaseName() const
{
    return Connection().Database;
}

bool TDBDictionary::IsServerDB() const
{
    // Compared in lower case, so a provider named "SQLite" also counts as a file database.
    const std::string provider = LowerCase(GetProviderName());
    return provider != "access" && provider != "sqlite" && provider != "dbf";
}

std::string TDBDictionary::GetQualifiedName(const std::string& schema, const std::string& table) const
{
    return Helper().GetQualifiedName(schema, table);
}

std::string TDBDictionary::GetSelectAllSql(const std::string& schema, const std::string& table) const
{
    return "select * from " + GetQualifiedName(schema, table);
}

std::string TDBDictionary::GetCountSql(const std::string& schema, const std::string& table) const
{
    return "select count(1) from " + GetQualifiedName(schema, table);
}

std::string TDBDictionary::GetDropTableSql(const std::string& schema, const std::string& table) const
{
    // The names come from the catalogue: quoted as stored, never taken as
    // already quoted, so no name can reach another table.
    return "drop table " + TDBHelper::GetStoredQualifiedName(schema, table);
}

bool TDBDictionary::CanQueryRecordCount(const std::string& sql) const
{
    return Helper().CanQueryRecordCount(Connection(), sql);
}

std::unique_ptr<TQuery> TDBDictionary::NewQuery(const std::string& sql) const
{
    auto query = std::make_unique<TQuery>(Connection());
    query->SetSQL(sql);
    return query;
}

void TDBDictionary::AddIndexColumn(TTableInfo& info, const std::string& index, const std::string& column)
{
    // The first column of an index creates its entry, and each later column is appended, keeping
    // the order in which the metadata rows arrive. Example: IX with a and then b gives IX=a,b.
    const int i = info.IndexColumns.IndexOfName(index);
    if (i < 0)
        info.IndexColumns.SetValue(index, column);
    else
        info.IndexColumns[i] += "," + column;
}

std::string TDBDictionary::FieldText(TQuery& query, const std::string& column)
{
    return query.FieldByName(column).AsString();
}

TStringList TDBDictionary::GetFieldNames(const std::string& schema, const std::string& table)
{
    // The always-false condition yields the column list without reading any row.
    const std::string sql = GetSelectAllSql(schema, table) + " where 1=0";
    TStringList names;
    try {
        auto query = NewQuery(sql);
        // No count query, forward-only, one row per fetch: opening costs as little as possible,
        // since only the field list is wanted.
        query->QueryRecCount = false;
        query->UniDirectional = true;
        query->FetchRows = 1;
        query->Open();
        for (int i = 0; i < query->FieldCount(); ++i)
            names.Add(query->Fields(i).FieldName());
    } catch (const std::exception&) {
        // A table that cannot be read simply has no known fields here.
    }
    // Logged after the attempt, whether it succeeded or failed.
    TLog::Global().Info("TDBDictionary.GetFieldNames: " + sql);
    return names;
}

namespace {

// The type text of a metadata "Columns" row. withLengths: the rules of
// GetTableInfo (varchar2 lengths, "-1" written "MAX"); otherwise those of
// GetDBFieldTypes.
std::string MetaDataTypeText(TQuery& row, bool withLengths)
{
    const std::string type = LowerCase(row.FieldByName("DATA_TYPE").AsString());
    const std::string length = row.FieldByName("DATA_LENGTH").AsString();
    // Example: decimal with precision 10 and scale 2 gives "decimal(10,2)".
    if (type == "decimal" || type == "numeric")
        return type + "(" + row.FieldByName("DATA_PRECISION").AsString() + "," +
               row.FieldByName("DATA_SCALE").AsString() + ")";
    // With withLengths, varchar2 keeps its length and a length of -1 becomes MAX, as in
    // "varchar(MAX)". Without it, varchar2 comes back bare and varchar keeps "(-1)".
    const bool oracleText = type == "varchar2" || type == "nvarchar2";
    if (type == "varchar" || type == "nvarchar" || type == "vargraphic" || type == "varbinary" ||
        (oracleText && withLengths))
        return type + "(" + (withLengths && length == "-1" ? std::string("MAX") : length) + ")";
    if (type == "char" || type == "nchar")
        return type + "(" + length + ")";
    return type;
}

} // namespace

std::unique_ptr<TTableInfo> TDBDictionary::GetTableInfo(const std::string& schema, const std::string& table)
{
    TLog::Global().Info("TDBDictionary.GetTableInfo: " + schema + "." + table);
    auto info = std::make_unique<TTableInfo>();
    info->SchemaName = schema;
    info->TableName = table;
    TMetaData meta(Connection());
    // Names pass through PrepareMetaDataName, so a kind can adapt their form before the metadata
    // service sees them.
    auto rows = meta.GetMetaData("Columns", Restrictions(PrepareMetaDataName(schema), PrepareMetaDataName(table)));
    for (; !rows->Eof(); rows->Next()) {
        const std::string column = FieldText(*rows, "COLUMN_NAME");
        info->ColumnNames.Add(column);
        info->ColumnTypes.SetValue(column, MetaDataTypeText(*rows, true));
        // A NULLABLE of "0" marks a column that refuses nulls and is recorded as "-1"; any other
        // value is recorded as "0".
        info->NotNulls.SetValue(column, FieldText(*rows, "NULLABLE") == "0" ? "-1" : "0");
        info->DefaultValues.SetValue(column, FieldText(*rows, "DEFAULT_VALUE"));
        // Each column starts as not indexed; GetIndexes later adds index names to the same list.
        info->IndexTypes.SetValue(column, "No");
    }
    // Indexes are read first and the kind's extras last, so the extras can see and amend the index
    // data.
    GetIndexes(schema, table, *info);
    GetTableExtras(schema, table, *info);
    return info;
}

TStringList TDBDictionary::GetDBFieldTypes(const std::string& schema, const std::string& table)
{
    TLog::Global().Info("TDBDictionary.GetDBFieldTypes: " + schema + "." + table);
    TMetaData meta(Connection());
    auto rows = meta.GetMetaData("Columns", Restrictions(PrepareMetaDataName(schema), PrepareMetaDataName(table)));
    TStringList types;
    for (; !rows->Eof(); rows->Next())
        types.SetValue(FieldText(*rows, "COLUMN_NAME"), MetaDataTypeText(*rows, false));
    return types;
}

void TDBDictionary::GetIndexes(const std::string& schema, const std::string& table, TTableInfo& tableInfo)
{
    TMetaData meta(Connection());
    const TStringList restrictions = Restrictions(schema, table);
    auto indexes = meta.GetMetaData("Indexes", restrictions);
    for (; !indexes->Eof(); indexes->Next())
        tableInfo.IndexTypes.SetValue(FieldText(*indexes, "INDEX_NAME"),
                                      indexes->FieldByName("UNIQUE").AsBoolean() ? "UNIQUE" : "NON_UNIQUE");
    auto columns = meta.GetMetaData("IndexColumns", restrictions);
    for (; !columns->Eof(); columns->Next())
        AddIndexColumn(tableInfo, FieldText(*columns, "INDEX_NAME"), FieldText(*columns, "COLUMN_NAME"));
}

// Does nothing here; kinds override it to add detail after the indexes have been read.
void TDBDictionary::GetTableExtras(const std::string&, const std::string&, TTableInfo&) {}

TStringList TDBDictionary::GetUniqueColumns(const std::string& schema, const std::string& table)
{
    // A scratch description; only its index lists are filled.
    TTableInfo info;
    GetIndexes(schema, table, info);
    TStringList columns;
    for (int i = 0; i < info.IndexColumns.Count(); ++i) {
        const std::string text = info.IndexColumns.ValueFromIndex(i);
        // An index qualifies only when it is UNIQUE and has a single column. A unique index on
        // "a,b" contains a comma and is skipped, so neither column is reported.
        if (info.IndexTypes.Values(info.IndexColumns.Names(i)) == "UNIQUE" && text.find(',') == std::string::npos)
            columns.Add(text);
    }
    return columns;
}
