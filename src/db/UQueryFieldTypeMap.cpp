/*
 * Maps field types of query results to column types of a target database kind. Fixed tables per
 * kind, built once in a static map, list lower-case type words as name=value lines. SetTargetKind
 * picks the table and remembers the normalized kind, and each ConvertFieldType looks a word up in
 * it, with a configured DefaultFieldType taking over ftString columns. For a PostgreSQL target the
 * typed overload first derives varchar and numeric sizes from the field itself before falling back
 * to the table.
 */
#include "db/UQueryFieldTypeMap.h"

#include "db/UDBKind.h"
#include "util/UStrUtils.h"

#include <initializer_list>
#include <map>
#include <utility>

namespace {

// Keeps the pairs in the order given, one "name=value" line each.
TStringList MakeList(std::initializer_list<std::pair<const char*, const char*>> pairs)
{
    TStringList list;
    for (const auto& [name, value] : pairs)
        list.Add(std::string(name) + "=" + value);
    return list;
}

// Keys are field-type names without "ft", lower-cased. PostgreSQL, the
// target of this program, names every type its providers produce, each with
// a column type that holds all its values; the other kinds keep the common
// fourteen keys.
const std::map<std::string, TStringList>& AllMaps()
{
    // A function-local static, built on the first call and shared by every later one; MapOf hands
    // out pointers into it, which stay valid for the whole run.
    static const std::map<std::string, TStringList> maps = {
        {"postgres", MakeList({{"integer", "integer"},
                               {"smallint", "smallint"},
                               {"shortint", "smallint"},
                               {"word", "integer"},
                               {"autoinc", "integer"},
                               {"largeint", "bigint"},
                               {"float", "numeric"},
                               {"currency", "numeric"},
                               {"bcd", "numeric"},
                               {"fmtbcd", "numeric"},
                               {"boolean", "boolean"},
                               {"string", "varchar(255)"},
                               {"widestring", "varchar(255)"},
                               {"date", "date"},
                               {"time", "time"},
                               {"datetime", "timestamp"},
                               {"timestamp", "timestamp"},
                               {"timestampoffset", "timestamptz"},
                               {"interval", "interval"},
                               {"guid", "uuid"},
                               {"bytes", "bytea"},
                               {"varbytes", "bytea"},
                               {"blob", "bytea"},
                               {"graphic", "bytea"},
                               {"orablob", "bytea"},
                               {"memo", "text"},
                               {"widememo", "text"},
                               {"fmtmemo", "text"},
                               {"oraclob", "text"},
                               {"unknown", "text"}})},
        {"oracle", MakeList({{"integer", "number(10)"},
                             {"largeint", "number(19)"},
                             {"bytes", "raw(2000)"},
                             {"boolean", "number(1)"},
                             {"string", "varchar2(255)"},
                             {"datetime", "date"},
                             {"date", "date"},
                             {"time", "date"},
                             {"float", "number"},
                             {"blob", "blob"},
                             {"widestring", "nvarchar2(255)"},
                             {"memo", "clob"},
                             {"unknown", "varchar2(255)"},
                             {"timestamp", "timestamp"}})},
        {"mssql", MakeList({{"integer", "int"},
                            {"largeint", "bigint"},
                            {"bytes", "varbinary(MAX)"},
                            {"boolean", "bit"},
                            {"string", "varchar(255)"},
                            {"datetime", "datetime"},
                            {"date", "date"},
                            {"time", "time"},
                            {"float", "float"},
                            {"blob", "varbinary(MAX)"},
                            {"widestring", "nvarchar(255)"},
                            {"memo", "varchar(MAX)"},
                            {"unknown", "nvarchar(255)"},
                            {"timestamp", "datetime2"},
                            {"guid", "uniqueidentifier"}})},
        {"mysql", MakeList({{"integer", "int"},
                            {"largeint", "bigint"},
                            {"bytes", "varbinary(255)"},
                            {"boolean", "tinyint(1)"},
                            {"string", "varchar(255)"},
                            {"datetime", "datetime"},
                            {"date", "date"},
                            {"time", "time"},
                            {"float", "double"},
                            {"blob", "longblob"},
                            {"widestring", "varchar(255)"},
                            {"memo", "longtext"},
                            {"unknown", "varchar(255)"},
                            {"timestamp", "datetime"}})},
        {"db2", MakeList({{"integer", "integer"},
                          {"largeint", "bigint"},
                          {"bytes", "blob"},
                          {"boolean", "smallint"},
                          {"string", "varchar(255)"},
                          {"datetime", "timestamp"},
                          {"date", "date"},
                          {"time", "time"},
                          {"float", "double"},
                          {"blob", "blob"},
                          {"widestring", "vargraphic(255)"},
                          {"memo", "clob"},
                          {"unknown", "varchar(255)"},
                          {"timestamp", "timestamp"}})},
        {"sqlite", MakeList({{"integer", "integer"},
                             {"largeint", "integer"},
                             {"bytes", "blob"},
                             {"boolean", "boolean"},
                             {"string", "varchar(255)"},
                             {"datetime", "datetime"},
                             {"date", "date"},
                             {"time", "time"},
                             {"float", "real"},
                             {"blob", "blob"},
                             {"widestring", "nvarchar(255)"},
                             {"memo", "text"},
                             {"unknown", "varchar(255)"},
                             {"timestamp", "datetime"}})},
        {"access", MakeList({{"integer", "integer"},
                             {"largeint", "numeric"},
                             {"bytes", "binary"},
                             {"boolean", "bit"},
                             {"string", "varchar(255)"},
                             {"datetime", "datetime"},
                             {"date", "datetime"},
                             {"time", "datetime"},
                             {"float", "double"},
                             {"blob", "longbinary"},
                             {"widestring", "varchar(255)"},
                             {"memo", "longchar"},
                             {"unknown", "varchar(255)"},
                             {"timestamp", "datetime"}})},
        {"dbf", MakeList({{"integer", "integer"},
                          {"largeint", "numeric(20)"},
                          {"bytes", "memo"},
                          {"boolean", "logical"},
                          {"string", "varchar(254)"},
                          {"datetime", "datetime"},
                          {"date", "date"},
                          {"time", "char(8)"},
                          {"float", "double"},
                          {"blob", "memo"},
                          {"widestring", "varchar(254)"},
                          {"memo", "memo"},
                          {"unknown", "varchar(254)"},
                          {"timestamp", "datetime"}})},
    };
    return maps;
}

// Turns a field-type name into the tables' key form: lower case with "ft" removed.
std::string FieldTypeWord(const std::string& fieldTypeName)
{
    std::string word = LowerCase(fieldTypeName);
    // Removes every "ft" pair, searching again from where the erase happened: "ftLargeint" becomes
    // "largeint" and "ftFMTBcd" becomes "fmtbcd".
    for (std::size_t p = word.find("ft"); p != std::string::npos; p = word.find("ft", p))
        word.erase(p, 2);
    return word;
}

} // namespace

const TStringList* TQueryFieldTypeMap::MapOf(const std::string& kind)
{
    // The kind goes through NormalizeKind and lower case, so it must come out as one of the map's
    // keys such as "postgres" or "oracle"; otherwise the answer is null.
    auto it = AllMaps().find(LowerCase(NormalizeKind(kind)));
    return it == AllMaps().end() ? nullptr : &it->second;
}

void TQueryFieldTypeMap::SetTargetKind(const std::string& kind)
{
    // FTargetKind keeps the text as given; FTarget holds the normalized, lower-case key that the
    // typed ConvertFieldType compares with "postgres".
    FTargetKind = kind;
    FTarget = LowerCase(NormalizeKind(kind));
    // A kind without a table leaves FMap as it was, while FTarget still changes.
    if (const TStringList* map = MapOf(kind))
        FMap = map;
}

std::string TQueryFieldTypeMap::ConvertFieldType(const std::string& fieldTypeName) const
{
    // Names are compared as words, so "ftString", "FTSTRING" and "String" all give "string".
    const std::string word = FieldTypeWord(fieldTypeName);
    // A configured DefaultFieldType replaces the map for strings only, and applies even when no
    // map is set.
    if (word == "string" && !DefaultFieldType.empty())
        return DefaultFieldType;
    // Without a map every other type gives an empty text.
    if (!FMap)
        return {};
    const int at = FMap->IndexOfName(word);
    // An unknown word falls back to the table's "unknown" entry, which every table has. Example
    // for oracle: "ftLargeint" gives "number(19)" and "ftGuid" gives "varchar2(255)".
    return at >= 0 ? FMap->ValueFromIndex(at) : FMap->Values("unknown");
}

// size, precision and scale are only read for a PostgreSQL target; every other kind maps by type
// alone.
std::string TQueryFieldTypeMap::ConvertFieldType(TFieldType type, int size, int precision, int scale) const
{
    using enum TFieldType;
    // When DefaultFieldType applies to ftString, the PostgreSQL sizing is skipped so that the
    // configured type wins in the other overload.
    const bool configuredString = type == ftString && !DefaultFieldType.empty();
    if (FMap && FTarget == "postgres" && !configuredString) {
        if (type == ftString || type == ftWideString)
            return size > 0 ? "varchar(" + std::to_string(size) + ")" : "text";
        if ((type == ftFMTBcd || type == ftBCD) && precision > 0) {
            // The scale is written only when non-zero: precision 10, scale 2 gives "numeric(10,2)"
            // and precision 10, scale 0 gives "numeric(10)"; a BCD without precision uses the
            // table's "numeric".
            return "numeric(" + std::to_string(precision) + (scale ? "," + std::to_string(scale) : "") + ")";
        }
    }
    // Every other case goes by the type's name from FieldTypeName through the string overload, so
    // the same table and DefaultFieldType rules apply.
    return ConvertFieldType(FieldTypeName(type));
}
