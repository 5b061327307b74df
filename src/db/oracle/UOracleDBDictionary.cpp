/*
 * Reads Oracle's ALL_ catalogue views for schema names, the session's current schema, raw column
 * types and a full TTableInfo of columns, indexes and primary key. Every per-table query goes
 * through OpenForTable, which unquotes the names, binds ":tab" and, when a schema is given or the
 * current one can be read, adds the owner condition. GetTableInfo fills its info in three passes
 * (columns, then indexes, then primary-key columns), and each pass adds to string lists the
 * earlier ones started.
 */
#include "db/oracle/UOracleDBDictionary.h"

#include "dac/UQuery.h"
#include "log/ULog.h"
#include "util/UStrUtils.h"

std::string TOracleDBDictionary::UnquoteName(const std::string& name)
{
    const std::string n = Trim(name);
    if (n.empty() || n.front() != '"')
        return n;
    // An unterminated quote reads to the end: `"ab` gives ab; a lone `"` gives an empty name.
    const std::size_t end = n.size() >= 2 && n.back() == '"' ? n.size() - 1 : n.size();
    std::string r;
    for (std::size_t i = 1; i < end; ++i) {
        r += n[i];
        // A doubled quote yields one and skips its twin: `"a""b"` gives a"b. An unquoted `  emp `
        // gives emp, with its case kept.
        if (n[i] == '"' && i + 1 < end && n[i + 1] == '"')
            ++i;
    }
    return r;
}

std::string TOracleDBDictionary::TypeText(const std::string& dataType, const std::string& charLength,
                                          const std::string& precision, const std::string& scale)
{
    const std::string type = LowerCase(dataType);
    // E.g. NUMBER with precision 10 and scale 2 gives number(10,2); with neither set it gives
    // number(,).
    if (type == "number")
        return "number(" + precision + "," + scale + ")";
    // Any type containing "char" takes the character length, e.g. VARCHAR2 with CHAR_LENGTH 20
    // gives varchar2(20).
    if (type.find("char") != std::string::npos)
        return type + "(" + charLength + ")";
    return type;
}

TStringList TOracleDBDictionary::GetSchemas()
{
    // The union adds PUBLIC, which all_users does not list; "order by 1" sorts the combined list.
    auto query = NewQuery("select username from sys.all_users  union all  select 'PUBLIC' username from dual  "
                          "order by 1");
    query->Open();
    TStringList schemas;
    for (; !query->Eof(); query->Next())
        schemas.Add(query->Fields(0).AsString());
    return schemas;
}

std::string TOracleDBDictionary::GetDefaultSchema()
{
    // Any failure to run or read the query gives an empty string, which OpenForTable treats as no
    // known owner.
    try {
        auto query = NewQuery("select SYS_CONTEXT('USERENV','CURRENT_SCHEMA') CURRENT_SCHEMA from dual");
        query->Open();
        return query->Eof() ? std::string() : Trim(query->Fields(0).AsString());
    } catch (const std::exception&) {
        return {};
    }
}

std::unique_ptr<TQuery> TOracleDBDictionary::OpenForTable(const std::string& head, const std::string& ownerClause,
                                                          const std::string& tail, const std::string& schema,
                                                          const std::string& table)
{
    // Without an owner condition the statements would read every user's table
    // of that name; the current schema is what an unqualified name means.
    std::string owner = UnquoteName(schema);
    // Only a blank schema falls back to the current one; if that is empty too, no owner condition
    // is added and rows of every owner with that table name are read.
    if (owner.empty())
        owner = GetDefaultSchema();
    // The owner clause, and with it the ":owner" parameter, exists only when an owner is known, so
    // binding it under the same condition never asks for a parameter that is absent.
    auto query = NewQuery(head + (owner.empty() ? std::string() : ownerClause) + tail);
    // The name is compared exactly as stored, so an unquoted emp does not match a table stored as
    // EMP.
    query->ParamByName("tab").SetString(UnquoteName(table));
    if (!owner.empty())
        query->ParamByName("owner").SetString(owner);
    query->Open();
    return query;
}

TStringList TOracleDBDictionary::GetDBFieldTypes(const std::string& schema, const std::string& table)
{
    auto query = OpenForTable("SELECT COLUMN_NAME,DATA_TYPE FROM ALL_TAB_COLUMNS WHERE TABLE_NAME=:tab ",
                              " and OWNER=:owner ", " order by COLUMN_ID", schema, table);
    TStringList types;
    for (; !query->Eof(); query->Next())
        types.SetValue(FieldText(*query, "COLUMN_NAME"), FieldText(*query, "DATA_TYPE"));
    return types;
}

std::unique_ptr<TTableInfo> TOracleDBDictionary::GetTableInfo(const std::string& schema, const std::string& table)
{
    TLog::Global().Info("TOracleDBDictionary.GetTableInfo: " + schema + "." + table);
    auto info = std::make_unique<TTableInfo>();
    info->SchemaName = schema;
    info->TableName = table;

    auto columns = OpenForTable("SELECT COLUMN_NAME,DATA_TYPE,CHAR_LENGTH,DATA_PRECISION,DATA_SCALE, NULLABLE, "
                                "DATA_DEFAULT FROM ALL_TAB_COLUMNS WHERE TABLE_NAME=:tab ",
                                " and OWNER=:owner ", " order by COLUMN_ID", schema, table);
    for (; !columns->Eof(); columns->Next()) {
        const std::string column = FieldText(*columns, "COLUMN_NAME");
        info->ColumnNames.Add(column);
        info->ColumnTypes.SetValue(column,
                                   TypeText(FieldText(*columns, "DATA_TYPE"), FieldText(*columns, "CHAR_LENGTH"),
                                            FieldText(*columns, "DATA_PRECISION"), FieldText(*columns, "DATA_SCALE")));
        // "-1" marks a NOT NULL column and "0" a nullable one; PrimaryKeys uses the same "-1"
        // marker.
        info->NotNulls.SetValue(column, FieldText(*columns, "NULLABLE") == "N" ? "-1" : "0");
        info->DefaultValues.SetValue(column, FieldText(*columns, "DATA_DEFAULT"));
        // Every column starts as "No". The index pass then writes index names into the same
        // IndexTypes list, so it holds column keys and index keys side by side.
        info->IndexTypes.SetValue(column, "No");
    }

    // The ALL_ views with the owner: USER_INDEXES holds only the logged-on
    // user's indexes. Ordered so that each index lists its columns in key order.
    auto indexes =
        OpenForTable("SELECT c.column_name, i.index_name, i.uniqueness FROM all_ind_columns c, all_indexes i "
                     "where c.index_name=i.index_name and c.index_owner=i.owner and c.table_name=i.table_name "
                     "and c.table_owner=i.table_owner and i.TABLE_NAME=:tab ",
                     " and i.TABLE_OWNER=:owner ", " order by i.index_name, c.column_position", schema, table);
    for (; !indexes->Eof(); indexes->Next()) {
        const std::string index = FieldText(*indexes, "INDEX_NAME");
        AddIndexColumn(*info, index, FieldText(*indexes, "COLUMN_NAME"));
        // Any UNIQUENESS other than UNIQUE is recorded as NON_UNIQUE; the value is written again
        // for each column row of the same index.
        info->IndexTypes.SetValue(index, FieldText(*indexes, "UNIQUENESS") == "UNIQUE" ? "UNIQUE" : "NON_UNIQUE");
    }

    // Only constraint type 'P' counts; the empty tail leaves the rows in the order Oracle returns
    // them.
    auto keys = OpenForTable("SELECT cols.column_name FROM all_constraints cons, all_cons_columns cols WHERE "
                             "cons.constraint_type = 'P' AND cons.constraint_name = cols.constraint_name AND "
                             "cons.table_name = cols.table_name AND cons.owner = cols.owner AND "
                             "cons.table_name=:tab ",
                             "AND cons.owner=:owner ", "", schema, table);
    for (; !keys->Eof(); keys->Next())
        info->PrimaryKeys.SetValue(FieldText(*keys, "COLUMN_NAME"), "-1");
    return info;
}
