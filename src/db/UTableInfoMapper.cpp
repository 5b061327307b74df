/*
 * Map reads the source table through the injected reader, renames it to the target schema and
 * table, and lets MapTableInfo rewrite it in place. MapTableInfo keeps a fixed order. Defaults are
 * first cleaned by the source's rules, while the types are still the source's. TDBFieldTypeMap
 * then converts the column types. Defaults and indexes are then adjusted by the target's rules
 * against the converted types, and auto-increment columns are made key last. Kinds are compared
 * after NormalizeKind and lowercasing.
 */
#include "db/UTableInfoMapper.h"

#include "db/UDBFieldTypeMap.h"
#include "db/UDBHelper.h"
#include "db/UDBKind.h"
#include "db/UDefaultValue.h"
#include "log/ULog.h"
#include "util/UExceptions.h"
#include "util/UStrUtils.h"

#include <vector>

namespace {

std::string KindKey(const std::string& kind)
{
    return LowerCase(NormalizeKind(kind));
}

bool Contains(const std::string& s, std::string_view part)
{
    return s.find(part) != std::string::npos;
}

bool IsMarked(const TStringList& flags, const std::string& name)
{
    return StrToBoolDef(flags.Values(name), false);
}

void SetEntry(TStringList& list, int i, const std::string& value)
{
    // Keeps the name at position i and replaces only its value, so the entry stays where it is in
    // the list's order.
    list[i] = list.Names(i) + "=" + value;
}

// Whether an index on a column of this (target) type cannot be created.
bool TargetCannotIndex(const std::string& target, const std::string& type)
{
    // The caller passes the type lowercased, and the LOB names are compared exactly.
    if (target == "db2") {
        if (IsVarcharWithLength(type) && StrToIntDef(type.substr(type.find('(') + 1), 0) >= 1023)
            return true;
        for (const char* lob : {"blob", "clob", "dbclob", "long varchar", "long vargraphic"})
            if (type == lob)
                return true;
        return false;
    }
    if (target == "oracle")
        return type == "blob" || type == "clob" || type == "nclob";
    if (target == "mssql")
        return Contains(type, "(max)");
    if (target == "mysql")
        return Contains(type, "blob") || Contains(type, "text");
    return false;
}

// The precision of "decimal(p[,s])" within a type text; 0 when there is none.
std::int64_t DecimalPrecision(const std::string& type)
{
    // The text is searched anywhere, so "numeric(...)" gives 0. Example: "decimal(31,2)" gives 31
    // and "decimal(34)" gives 34.
    std::size_t p = type.find("decimal(");
    if (p == std::string::npos)
        return 0;
    p += 8;
    return StrToIntDef(type.substr(p, type.find_first_of(",)", p) - p), 0);
}

void LogChange(const char* step, const std::string& before, const std::string& after)
{
    TLog::Global().Info(std::string("TTableInfoMapper.") + step + ": " + before + " => " + after);
}

void ConvertDefaultsBySource(const std::string& source, bool kindsDiffer, TTableInfo& info)
{
    TStringList& defaults = info.DefaultValues;
    for (int i = defaults.Count() - 1; i >= 0; --i) {
        const std::string name = defaults.Names(i);
        const std::string stored = defaults.ValueFromIndex(i);
        // When kinds differ and the source is Oracle, PortableOracleDefault alone decides. No
        // value means no portable form, and the default is emptied. The two outcomes are logged
        // under different step names.
        if (kindsDiffer && source == "oracle") {
            // Oracle's defaults are read by Oracle's rules: the simplification
            // below would cut literals holding "(" or "::" and turn expressions
            // (USER, SYS_GUID(), seq.nextval) into text that means something else.
            const std::optional<std::string> portable = PortableOracleDefault(stored);
            const std::string value = portable.value_or("");
            if (value != stored) {
                LogChange(portable ? "SimplifyDefaultValue" : "ConvertDefaultValuesBySourceDBType", stored, value);
                SetEntry(defaults, i, value);
            }
            continue;
        }
        // Applied to every other source, even when the kinds are the same.
        const std::string simple = TTableInfoMapper::SimplifyDefaultValue(stored);
        std::string value = simple;
        if (kindsDiffer) {
            const std::string type = LowerCase(info.ColumnTypes.Values(name));
            if (source == "postgres") {
                // Clears a sequence-backed default on an integer column (for example one built
                // from nextval).
                if (Contains(value, "seq") && Contains(type, "int"))
                    value.clear();
            } else if (source == "sqlite") {
                if (type == "boolean")
                    value = PosText("t", value) != std::string::npos ? "1" : "0";
            } else if (source == "mysql") {
                // Example: "b'1'" passes SimplifyDefaultValue unchanged (it does not start with a
                // quote) and becomes "1".
                if (type == "bit")
                    value = Contains(value, "1") ? "1" : "0";
                // Example: "\"5\"" on an int column becomes "5".
                if (Contains(type, "int") && value.size() >= 2 && value.front() == '"' && value.back() == '"')
                    value = value.substr(1, value.size() - 2);
            }
            if (value != simple)
                LogChange("ConvertDefaultValuesBySourceDBType", simple, value);
        }
        // Compared with the stored text, so a change made only by simplifying is written back too.
        if (value != stored)
            SetEntry(defaults, i, value);
    }
}

void ConvertDefaultsByTarget(const std::string& target, bool kindsDiffer, TTableInfo& info)
{
    TStringList& defaults = info.DefaultValues;
    for (int i = defaults.Count() - 1; i >= 0; --i) {
        const std::string name = defaults.Names(i);
        const std::string before = defaults.ValueFromIndex(i);
        // The type here is already the converted target type.
        const std::string type = LowerCase(info.ColumnTypes.Values(name));
        std::string value = before;
        if (kindsDiffer) {
            if (target == "mysql" && (Contains(type, "text") || type == "datetime"))
                value.clear();
            if (target == "mssql" && IsMarked(info.PrimaryKeys, name))
                value.clear();
        }
        // Applies even when the kinds are the same. Example: a "NULL" default on an int column
        // becomes "0", and on other types it becomes empty.
        if (SameText(value, "null"))
            value = Contains(type, "int") ? "0" : "";
        if (value != before) {
            LogChange("ConvertDefaultValuesByDestDBType", before, value);
            SetEntry(defaults, i, value);
        }
    }
    if (target != "mysql")
        return;
    // MySQL allows one time stamp with a default only.
    int stamps = 0;
    for (int i = 0; i < info.ColumnTypes.Count(); ++i)
        if (LowerCase(info.ColumnTypes.ValueFromIndex(i)) == "timestamp")
            ++stamps;
    if (stamps < 2)
        return;
    // With two or more timestamp columns, every timestamp column's default is cleared, the first
    // included.
    for (int i = 0; i < defaults.Count(); ++i)
        if (LowerCase(info.ColumnTypes.Values(defaults.Names(i))) == "timestamp")
            SetEntry(defaults, i, "");
}

void DropIndexesTargetCannotHold(const std::string& target, TTableInfo& info)
{
    // Walks backward because it deletes IndexColumns entries as it goes.
    for (int i = info.IndexColumns.Count() - 1; i >= 0; --i) {
        const std::string index = info.IndexColumns.Names(i);
        bool drop = false;
        for (const std::string& column : info.IndexColumnNames(i)) {
            // A column missing from ColumnTypes gives an empty type, which no target rejects.
            if (!TargetCannotIndex(target, LowerCase(info.ColumnTypes.Values(column))))
                continue;
            // One column the target cannot index drops the whole index. Every such column is also
            // unmarked as key with "false", so BuildSql declares no key on it.
            drop = true;
            if (int k = info.PrimaryKeys.IndexOfName(column); k >= 0)
                SetEntry(info.PrimaryKeys, k, "false");
        }
        if (!drop)
            continue;
        info.IndexColumns.Delete(i);
        // The index's type entry goes too. The columns' own "No" entries in IndexTypes stay.
        if (int k = info.IndexTypes.IndexOfName(index); k >= 0)
            info.IndexTypes.Delete(k);
    }
}

} // namespace

TTableInfoMapper::TTableInfoMapper(TTableInfoReader readSourceTable) : FReadSourceTable(std::move(readSourceTable)) {}

std::unique_ptr<TTableInfo> TTableInfoMapper::Map(const std::string& sourceKind, const std::string& sourceSchema,
                                                  const std::string& sourceTable, const std::string& targetKind,
                                                  const std::string& targetSchema, const std::string& targetTable) const
{
    TLog::Global().Debug("TTableInfoMapper.Map: " + sourceKind + " " + sourceSchema + "." + sourceTable + " to " +
                         targetKind + " " + targetSchema + "." + targetTable);
    std::unique_ptr<TTableInfo> info = FReadSourceTable(sourceSchema, sourceTable);
    if (!info)
        throw ETabrelayError("TTableInfoMapper.Map: no table " + sourceSchema + "." + sourceTable);
    // Renamed before mapping, so the returned info already names the target table.
    info->SchemaName = targetSchema;
    info->TableName = targetTable;
    MapTableInfo(sourceKind, targetKind, *info);
    return info;
}

void TTableInfoMapper::MapTableInfo(const std::string& sourceKind, const std::string& targetKind, TTableInfo& info)
{
    const std::string source = KindKey(sourceKind);
    const std::string target = KindKey(targetKind);
    const bool kindsDiffer = source != target;

    ConvertDefaultsBySource(source, kindsDiffer, info);

    TDBFieldTypeMap typeMap;
    typeMap.SetSourceKind(sourceKind);
    typeMap.SetTargetKind(targetKind);
    // The converted list replaces the source types. Everything after this point sees target types.
    info.ColumnTypes = *typeMap.ConvertTypes(info.ColumnTypes);

    if (kindsDiffer) {
        for (int i = 0; i < info.ColumnTypes.Count(); ++i) {
            const std::string name = info.ColumnTypes.Names(i);
            const std::string type = info.ColumnTypes.ValueFromIndex(i);
            // The DB2 check comes first. Example: "decimal(38,10)" becomes "double".
            if (target == "db2" && DecimalPrecision(type) >= 32)
                SetEntry(info.ColumnTypes, i, "double");
            else if (IsMarked(info.AutoIncrements, name) && type == "numeric(18,0)")
                SetEntry(info.ColumnTypes, i, "bigint");
        }
    }

    ConvertDefaultsByTarget(target, kindsDiffer, info);
    DropIndexesTargetCannotHold(target, info);

    // Runs last, so an auto-increment column ends up key even if the index step set its key entry
    // to "false".
    for (int i = 0; i < info.AutoIncrements.Count(); ++i)
        if (StrToBoolDef(info.AutoIncrements.ValueFromIndex(i), false))
            info.PrimaryKeys.SetValue(info.AutoIncrements.Names(i), "-1");
}

std::string TTableInfoMapper::SimplifyDefaultValue(const std::string& defaultValue)
{
    // Catalogues keep the text as typed, blanks and line breaks included.
    std::string d = Trim(defaultValue);
    // Example: "('abc')" has no "()", so the text between the first "(" and the next ")" is kept:
    // "'abc'".
    if (!Contains(d, "()") && Contains(d, "(")) {
        const std::size_t open = d.find('(');
        const std::size_t close = d.find(')', open);
        if (close != std::string::npos)
            d = d.substr(open + 1, close - open - 1);
    }
    if (const std::size_t open = d.find('('); open != std::string::npos)
        d = d.substr(open + 1);
    // Example: "nextval('t_id_seq'::regclass)" is first cut to "'t_id_seq'::regclass" and, because
    // it holds "seq", becomes empty. "'a'::character varying" keeps "'a'".
    if (const std::size_t cast = d.find("::"); cast != std::string::npos)
        d = Contains(d, "seq") ? "" : d.substr(0, cast);
    // Example: "N'x'" becomes "'x'".
    if (Contains(d, "N'"))
        d = d.substr(d.find('N') + 1);
    // Takes off the outer quotes and turns each doubled quote into one. Example: "'it''s'" becomes
    // "it's".
    if (d.size() >= 2 && d.front() == '\'' && d.back() == '\'') {
        std::string inner;
        for (std::size_t i = 1; i + 1 < d.size(); ++i) {
            inner += d[i];
            if (d[i] == '\'' && d[i + 1] == '\'' && i + 2 < d.size())
                ++i;
        }
        d = inner;
    }
    // Compared with the untrimmed input, so a trim alone is logged too.
    if (d != defaultValue)
        LogChange("SimplifyDefaultValue", defaultValue, d);
    return d;
}
