/*
 * Builds a catalogue query for one of four kinds, from PostgreSQL's pg_catalog or from Oracle's
 * all_* views according to the connection's dialect, then binds the caller's restrictions and
 * opens it. Each builder returns an empty text for an unknown kind, which GetMetaData turns into
 * an error. Restrictions are unquoted, TABLE_TYPE is upper-cased, and each goes into :p_schema,
 * :p_table or :p_type where the statement has that parameter; the dialects differ in whether an
 * empty restriction is bound as an empty text or as NULL.
 */
#include "dac/UMetaData.h"

#include "dac/UConnection.h"
#include "dac/UQuery.h"
#include "util/UExceptions.h"
#include "util/UStrUtils.h"

namespace {

// PostgreSQL's catalogue. An empty parameter means "any" (table, type) or
// "the current schema". Names sort by bytes so the order is the same on every server.
constexpr const char* PgSchemaFilter = "n.nspname = coalesce(nullif(:p_schema, ''), current_schema())";

// Every filter tests its parameter against '' so that an empty restriction matches all rows.
std::string PgSql(const std::string& kind)
{
    // Ends with "where " so each caller appends the schema filter first and its other conditions
    // after it with "and".
    const std::string relation = " join pg_catalog.pg_namespace n on n.oid = t.relnamespace where ";
    // relkind 'r', 'p' and 'f' (ordinary, partitioned and foreign tables) are reported as TABLE,
    // and 'v' and 'm' (views and materialised views) as VIEW; other relations such as indexes and
    // sequences are left out.
    if (kind == "Tables")
        return "select current_database() as \"TABLE_CATALOG\", n.nspname as \"TABLE_SCHEMA\", "
               "t.relname as \"TABLE_NAME\", case when t.relkind in ('v', 'm') then 'VIEW' else 'TABLE' end as "
               "\"TABLE_TYPE\" from pg_catalog.pg_class t" +
               relation + PgSchemaFilter +
               " and t.relkind in ('r', 'p', 'f', 'v', 'm') and (:p_table = '' or t.relname = :p_table)"
               " and (:p_type = '' or :p_type = case when t.relkind in ('v', 'm') then 'VIEW' else "
               "'TABLE' end) order by t.relname collate \"C\"";
    // atttypmod holds the declared size plus 4: varchar(20) stores 24, giving DATA_LENGTH 20;
    // numeric(10,2) stores (10 << 16 | 2) + 4 = 655366, giving precision 10, and scale 2 from the
    // low 11 bits sign-extended by "# 1024" (XOR) and "- 1024", so a stored 2045 reads back as -3.
    // A type without a modifier stores -1 and gets NULL. attnum > 0 and not attisdropped keep only
    // live user columns.
    if (kind == "Columns")
        return "select current_database() as \"TABLE_CATALOG\", n.nspname as \"TABLE_SCHEMA\", "
               "t.relname as \"TABLE_NAME\", a.attname as \"COLUMN_NAME\", a.attnum as \"COLUMN_POSITION\", "
               "case ty.typname when 'bpchar' then 'char' when 'varchar' then 'varchar' when 'numeric' then "
               "'numeric' else pg_catalog.format_type(a.atttypid, null) end as \"DATA_TYPE\", "
               "case when ty.typname in ('bpchar', 'varchar') and a.atttypmod >= 4 then a.atttypmod - 4 end as "
               "\"DATA_LENGTH\", case when ty.typname = 'numeric' and a.atttypmod >= 4 then ((a.atttypmod - 4) >> "
               "16) & 65535 end as \"DATA_PRECISION\", case when ty.typname = 'numeric' and a.atttypmod >= 4 then "
               "(((a.atttypmod - 4) & 2047) # 1024) - 1024 end as \"DATA_SCALE\", case when a.attnotnull then 0 else 1 "
               "end as "
               "\"NULLABLE\", pg_catalog.pg_get_expr(d.adbin, d.adrelid) as \"DEFAULT_VALUE\" "
               "from pg_catalog.pg_class t join pg_catalog.pg_attribute a on a.attrelid = t.oid "
               "join pg_catalog.pg_type ty on ty.oid = a.atttypid "
               "left join pg_catalog.pg_attrdef d on d.adrelid = a.attrelid and d.adnum = a.attnum" +
               relation + PgSchemaFilter +
               " and a.attnum > 0 and not a.attisdropped and (:p_table = '' or t.relname = :p_table)"
               " order by t.relname collate \"C\", a.attnum";
    const std::string indexes = " from pg_catalog.pg_index ix join pg_catalog.pg_class t on t.oid = ix.indrelid "
                                "join pg_catalog.pg_class i on i.oid = ix.indexrelid";
    const std::string columns = "select current_database() as \"TABLE_CATALOG\", n.nspname as \"TABLE_SCHEMA\", "
                                "t.relname as \"TABLE_NAME\", n.nspname as \"INDEX_SCHEMA\", "
                                "i.relname as \"INDEX_NAME\"";
    if (kind == "Indexes")
        return columns + ", case when ix.indisunique then 1 else 0 end as \"UNIQUE\"" + indexes + relation +
               PgSchemaFilter +
               " and (:p_table = '' or t.relname = :p_table) order by t.relname collate \"C\", i.relname collate \"C\"";
    // unnest with ordinality numbers the index keys from 1; a key of 0 has no pg_attribute row, so
    // it drops out of the inner join while its position is still counted. SORT_ORDER is always
    // 'ASC' in this text.
    if (kind == "IndexColumns")
        return columns + ", a.attname as \"COLUMN_NAME\", k.ord as \"COLUMN_POSITION\", 'ASC' as \"SORT_ORDER\"" +
               indexes +
               " cross join lateral unnest(ix.indkey) with ordinality as k(attnum, ord) "
               "join pg_catalog.pg_attribute a on a.attrelid = t.oid and a.attnum = k.attnum" +
               relation + PgSchemaFilter +
               " and (:p_table = '' or t.relname = :p_table) order by t.relname collate \"C\", i.relname collate "
               "\"C\", k.ord";
    return {};
}

// Oracle's catalogue views. Oracle binds an empty text as NULL, so every
// parameter here is bound as NULL when empty.
constexpr const char* OraSchema = "coalesce(:p_schema, sys_context('USERENV', 'CURRENT_SCHEMA'))";

// A NULL parameter makes "coalesce(:p, column)" compare the column with itself, so that filter
// passes every row whose column is not NULL.
std::string OracleSql(const std::string& kind)
{
    const std::string table = " and table_name = coalesce(:p_table, table_name)";
    // Tables and views are united inside a subquery so that the type filter and the sort by name
    // apply to both.
    if (kind == "Tables")
        return std::string("select * from (select null TABLE_CATALOG, owner TABLE_SCHEMA, table_name TABLE_NAME, "
                           "'TABLE' TABLE_TYPE from all_tables where owner = ") +
               OraSchema + table +
               " union all select null TABLE_CATALOG, owner TABLE_SCHEMA, view_name TABLE_NAME, 'VIEW' TABLE_TYPE "
               "from all_views where owner = " +
               OraSchema +
               " and view_name = coalesce(:p_table, view_name)) "
               "tr_tables where TABLE_TYPE = coalesce(:p_type, TABLE_TYPE) order by TABLE_NAME";
    // char_length is above 0 only for character columns, so those report characters and other
    // types their byte length.
    if (kind == "Columns")
        return std::string("select null TABLE_CATALOG, owner TABLE_SCHEMA, table_name TABLE_NAME, column_name "
                           "COLUMN_NAME, column_id COLUMN_POSITION, data_type DATA_TYPE, case when char_length > 0 "
                           "then char_length else data_length end DATA_LENGTH, data_precision DATA_PRECISION, "
                           "data_scale DATA_SCALE, case nullable when 'N' then 0 else 1 end NULLABLE, data_default "
                           "DEFAULT_VALUE from all_tab_columns where owner = ") +
               OraSchema + table + " order by table_name, column_id";
    if (kind == "Indexes")
        return std::string("select null TABLE_CATALOG, table_owner TABLE_SCHEMA, table_name TABLE_NAME, owner "
                           "INDEX_SCHEMA, index_name INDEX_NAME, case uniqueness when 'UNIQUE' then 1 else 0 end "
                           "\"UNIQUE\" from all_indexes where table_owner = ") +
               OraSchema + table + " order by table_name, index_name";
    if (kind == "IndexColumns")
        return std::string("select null TABLE_CATALOG, table_owner TABLE_SCHEMA, table_name TABLE_NAME, "
                           "index_owner INDEX_SCHEMA, index_name INDEX_NAME, column_name COLUMN_NAME, "
                           "column_position COLUMN_POSITION, descend SORT_ORDER from all_ind_columns where "
                           "table_owner = ") +
               OraSchema + table + " order by table_name, index_name, column_position";
    return {};
}

// A quoted name is meant exactly as written inside the quotes.
std::string Unquote(const std::string& name)
{
    // Trims first, so an unquoted name comes back trimmed with its case unchanged. Inside quotes a
    // doubled quote stands for one: for "a""b" the loop keeps a, keeps the first of the two quotes
    // and skips its twin, then keeps b, giving a"b; a bare pair of quotes gives an empty name.
    std::string n = Trim(name);
    if (n.size() < 2 || n.front() != '"' || n.back() != '"')
        return n;
    std::string r;
    // Stopping before the last character keeps the closing quote out and keeps n[i + 1] in range.
    for (std::size_t i = 1; i + 1 < n.size(); ++i) {
        r += n[i];
        if (n[i] == '"' && n[i + 1] == '"')
            ++i;
    }
    return r;
}

} // namespace

std::unique_ptr<TQuery> TMetaData::GetMetaData(const std::string& kind, const TStringList& restrictions)
{
    const bool oracle = FConnection.Dialect() == TSqlDialect::Oracle;
    std::string sql = oracle ? OracleSql(kind) : PgSql(kind);
    if (sql.empty())
        throw ETabrelayError("Unknown metadata kind \"" + kind + "\": use Tables, Columns, Indexes or IndexColumns");
    auto query = std::make_unique<TQuery>(FConnection);
    query->SetSQL(sql);
    const std::pair<const char*, const char*> binds[] = {
        {"p_schema", "TABLE_SCHEMA"}, {"p_table", "TABLE_NAME"}, {"p_type", "TABLE_TYPE"}};
    for (const auto& [param, restriction] : binds) {
        // Some statements lack a parameter, e.g. Columns has no :p_type, and those are skipped.
        TParam* p = query->Params().FindParam(param);
        if (!p)
            continue;
        std::string value = Unquote(restrictions.Values(restriction));
        // Upper-cased so that "view" matches 'VIEW'.
        if (param == std::string("p_type"))
            value = UpperCase(value);
        // PostgreSQL's texts compare with '' and use nullif, so they need the empty text itself,
        // while Oracle's coalesce filters need NULL.
        if (value.empty() && oracle)
            p->SetNull(TFieldType::ftString);
        else
            p->SetString(value);
    }
    query->Open();
    return query;
}
