/*
 * Reads PostgreSQL metadata for the generic dictionary: schemas, databases, column types and full
 * table descriptions. Table-level queries go through OpenForTable, which binds the :owner and :tab
 * parameters and uses the current schema when the given one is blank. Column rows are turned into
 * type text by TypeText, so GetDBFieldTypes and GetTableInfo report the same strings. GetTableInfo
 * runs two queries in turn, the columns first and then the catalogue's index rows, filling the
 * lists of one TTableInfo.
 */
#include "db/postgres/UPostgresDBDictionary.h"

#include "dac/UQuery.h"
#include "db/UDBHelper.h"
#include "log/ULog.h"
#include "util/UStrUtils.h"

std::string TPostgresDBDictionary::PrepareMetaDataName(const std::string& name) const
{
    // An all-lower-case name such as "orders" passes unchanged; "Orders" is quoted through the
    // helper so that its case survives.
    return LowerCase(name) == name ? name : Helper().QuoteName(name);
}

std::string TPostgresDBDictionary::TypeText(const std::string& dataType, const std::string& maxLength,
                                            const std::string& precision, const std::string& scale)
{
    // Lower-cased first, so both the tests and the returned text are lower case: NUMERIC comes
    // back as numeric(...).
    const std::string type = LowerCase(dataType);
    if (type.find("decimal") != std::string::npos || type.find("numeric") != std::string::npos) {
        // The information schema shows a negative scale (numeric(5,-2)) as
        // its 11-bit two's complement: 2046 for -2.
        const std::int64_t s = StrToIntDef(scale, 0);
        // Values from 1024 to 2047 are read as negative: 2046 - 2048 = -2, giving numeric(5,-2); a
        // scale of 2 stays "2", and a non-numeric scale counts as 0 for the test and is shown as
        // given.
        const std::string shown = s >= 1024 && s < 2048 ? std::to_string(s - 2048) : scale;
        return type + "(" + precision + "," + shown + ")";
    }
    // "character" is how the information schema names char(n); without its
    // length it would read as char(1) or char(255) elsewhere.
    if (type == "char" || type == "varchar" || type == "character varying" || type == "character")
        return type + "(" + maxLength + ")";
    // Other types, e.g. integer or text, carry no size.
    return type;
}

TStringList TPostgresDBDictionary::GetSchemas()
{
    // No filter is applied, so the list holds whatever rows the view returns, in its order.
    auto query = NewQuery("select SCHEMA_NAME from INFORMATION_SCHEMA.SCHEMATA");
    query->Open();
    TStringList schemas;
    for (; !query->Eof(); query->Next())
        schemas.Add(FieldText(*query, "SCHEMA_NAME"));
    return schemas;
}

std::string TPostgresDBDictionary::GetDefaultSchema()
{
    try {
        auto query = NewQuery("select current_schema()");
        query->Open();
        // An empty result, a blank value and any error all end in "public", so callers always get
        // a schema name.
        const std::string schema = query->Eof() ? std::string() : Trim(query->Fields(0).AsString());
        return schema.empty() ? "public" : schema;
    } catch (const std::exception&) {
        return "public";
    }
}

TStringList TPostgresDBDictionary::GetDatabases()
{
    // Template databases are left out; only ordinary ones are listed.
    auto query = NewQuery("SELECT datname FROM pg_database WHERE datistemplate = false");
    query->Open();
    TStringList databases;
    for (; !query->Eof(); query->Next())
        databases.Add(FieldText(*query, "datname"));
    return databases;
}

std::unique_ptr<TQuery> TPostgresDBDictionary::OpenForTable(const std::string& sql, const std::string& schema,
                                                            const std::string& table)
{
    auto query = NewQuery(sql);
    // A blank or all-space schema costs one extra query for the current schema; a non-blank one is
    // bound untrimmed.
    query->ParamByName("owner").SetString(Trim(schema).empty() ? GetDefaultSchema() : schema);
    // The table name is bound exactly as given, so its case must match the catalogue's.
    query->ParamByName("tab").SetString(table);
    query->Open();
    return query;
}

TStringList TPostgresDBDictionary::GetDBFieldTypes(const std::string& schema, const std::string& table)
{
    auto query = OpenForTable("SELECT COLUMN_NAME, DATA_TYPE,CHARACTER_MAXIMUM_LENGTH,NUMERIC_PRECISION, "
                              "NUMERIC_SCALE FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_SCHEMA=:owner and "
                              "TABLE_NAME =:tab ORDER BY ORDINAL_POSITION",
                              schema, table);
    TStringList types;
    // One entry per column, set by column name in ordinal order.
    for (; !query->Eof(); query->Next())
        types.SetValue(FieldText(*query, "COLUMN_NAME"),
                       TypeText(FieldText(*query, "DATA_TYPE"), FieldText(*query, "CHARACTER_MAXIMUM_LENGTH"),
                                FieldText(*query, "NUMERIC_PRECISION"), FieldText(*query, "NUMERIC_SCALE")));
    return types;
}

std::unique_ptr<TTableInfo> TPostgresDBDictionary::GetTableInfo(const std::string& schema, const std::string& table)
{
    TLog::Global().Info("TPostgresDBDictionary.GetTableInfo: " + schema + "." + table);
    auto info = std::make_unique<TTableInfo>();
    info->SchemaName = schema;
    info->TableName = table;

    auto columns = OpenForTable("SELECT COLUMN_NAME, DATA_TYPE, COLUMN_DEFAULT, IS_NULLABLE, "
                                "CHARACTER_MAXIMUM_LENGTH, NUMERIC_PRECISION, NUMERIC_SCALE FROM "
                                "INFORMATION_SCHEMA.COLUMNS WHERE TABLE_SCHEMA=:owner and TABLE_NAME =:tab "
                                "ORDER BY ORDINAL_POSITION",
                                schema, table);
    for (; !columns->Eof(); columns->Next()) {
        const std::string column = FieldText(*columns, "COLUMN_NAME");
        // ColumnNames keeps the ordinal order; the other lists are keyed by column name.
        info->ColumnNames.Add(column);
        info->ColumnTypes.SetValue(
            column, TypeText(FieldText(*columns, "DATA_TYPE"), FieldText(*columns, "CHARACTER_MAXIMUM_LENGTH"),
                             FieldText(*columns, "NUMERIC_PRECISION"), FieldText(*columns, "NUMERIC_SCALE")));
        // "-1" and "0" are the flag texts for true and false; only an IS_NULLABLE of exactly "NO"
        // marks a column not null.
        info->NotNulls.SetValue(column, FieldText(*columns, "IS_NULLABLE") == "NO" ? "-1" : "0");
        // Every column starts as "No"; the same IndexTypes list later also gets entries keyed by
        // index name.
        info->IndexTypes.SetValue(column, "No");
        // The default is stored as the server reports it, unchanged.
        info->DefaultValues.SetValue(column, FieldText(*columns, "COLUMN_DEFAULT"));
    }

    // Ordered by key position so that each index lists its columns in order.
    auto indexes = OpenForTable(
        "select i.relname as index_name, a.attname as column_name,  ix.indisunique, ix.indisprimary  from "
        "pg_class t, pg_class i, pg_index ix, pg_attribute a, pg_namespace n  where t.oid = ix.indrelid and "
        "i.oid = ix.indexrelid and a.attrelid = t.oid  and a.attnum = ANY(ix.indkey) and n.oid=t.relnamespace "
        "and t.relkind = 'r'  and t.relname=:tab and n.nspname=:owner "
        "order by i.relname, array_position(ix.indkey::int2[], a.attnum)",
        schema, table);
    for (; !indexes->Eof(); indexes->Next()) {
        const std::string column = FieldText(*indexes, "column_name");
        // Each column of a multi-column primary key is marked on its own row; the key index's name
        // itself is dropped.
        if (indexes->FieldByName("indisprimary").AsBoolean()) {
            info->PrimaryKeys.SetValue(column, "-1");
            continue;
        }
        const std::string index = FieldText(*indexes, "index_name");
        AddIndexColumn(*info, index, column);
        // Set again on every row of the same index with the same value, so the index's type is
        // known once any of its columns is read.
        info->IndexTypes.SetValue(index, indexes->FieldByName("indisunique").AsBoolean() ? "UNIQUE" : "NON_UNIQUE");
    }
    return info;
}
