/*
 * Translates column type texts between database kinds through a generic vocabulary. Each kind has
 * a source map from its type names to generic words and a target map from generic words to its own
 * type texts. SetSourceKind and SetTargetKind select these maps, and ConvertType returns empty
 * text while either map is unset. ConvertType splits a type into a base name and a suffix, and
 * GenericWord picks the word, with kind-specific cases. The word is looked up in the target map,
 * falling back to "other", then the suffix is reattached and the result passes through FixUp and
 * ForOldSqlServer. ConvertTypes does this per column, or for a single kind only repairs catalogue
 * texts.
 */
#include "db/UDBFieldTypeMap.h"

#include "db/UDBHelper.h"
#include "db/UDBKind.h"
#include "db/UDBKinds.h"
#include "log/ULog.h"
#include "util/UStrUtils.h"

#include <initializer_list>
#include <map>
#include <optional>
#include <utility>

namespace {

using TPairs = std::initializer_list<std::pair<const char*, const char*>>;

// Generic words: char nchar varchar nvarchar blob clob nclob raw bigint int
// bit xml date time datetime timestamp timestamptz real double decimal float
// numeric money interval other. "timestamptz" and "interval" exist so that a
// time zone and a duration survive the trip; kinds without such a type send
// them to "other" or to their plain time stamp.

struct TKindMaps {
    // Source type name to generic word, looked up by the lower-cased base name of a source type.
    TStringList Source;
    // Generic word to this kind's type text, which may carry a fixed suffix such as "(MAX)" or
    // "(1)".
    TStringList Target;
};

// Turns the pairs into name=value lines in the given order, the form read by IndexOfName and
// Values.
TStringList MakeList(TPairs pairs)
{
    TStringList list;
    for (const auto& [name, value] : pairs)
        list.Add(std::string(name) + "=" + value);
    return list;
}

// A function-local static, so the tables are built once on first use and the pointers handed out
// by MapsOf stay valid for the rest of the program.
const std::map<std::string, TKindMaps>& AllMaps()
{
    // Keys are lower case because MapsOf lowercases the kind before searching. Source names are
    // lower case because they are matched against the lower-cased base name, which keeps inner
    // spaces, so names such as "long raw" match.
    static const std::map<std::string, TKindMaps> maps = {
        {"oracle",
         {MakeList({{"binary_double", "double"},
                    {"binary_float", "float"},
                    // LONG holds text and LONG RAW bytes.
                    {"long", "clob"},
                    {"long raw", "blob"},
                    {"blob", "blob"},
                    {"clob", "clob"},
                    {"nclob", "nclob"},
                    {"char", "char"},
                    {"nchar", "nchar"},
                    {"varchar2", "varchar"},
                    {"nvarchar2", "nvarchar"},
                    {"date", "datetime"},
                    {"timestamp", "timestamp"},
                    {"timestamp with time zone", "timestamptz"},
                    {"timestamp with local time zone", "timestamptz"},
                    {"number", "decimal"},
                    // FLOAT is a decimal number of up to 38 digits.
                    {"float", "numeric"},
                    {"raw", "raw"},
                    {"interval year", "interval"},
                    {"interval day", "interval"}}),
          MakeList({{"char", "char"},
                    {"nchar", "nchar"},
                    {"varchar", "varchar2"},
                    {"nvarchar", "nvarchar2"},
                    {"blob", "blob"},
                    {"clob", "clob"},
                    {"nclob", "nclob"},
                    {"raw", "raw"},
                    {"bigint", "number"},
                    {"int", "number"},
                    {"bit", "number(1)"},
                    {"xml", "nclob"},
                    {"date", "date"},
                    {"time", "date"},
                    {"datetime", "date"},
                    {"timestamp", "timestamp"},
                    {"timestamptz", "timestamp with time zone"},
                    {"real", "number"},
                    {"double", "number"},
                    {"decimal", "number"},
                    {"float", "number"},
                    {"numeric", "number"},
                    {"money", "number"},
                    {"other", "varchar2"}})}},
        {"postgres",
         {MakeList({{"serial", "int"},
                    {"bigserial", "bigint"},
                    {"smallint", "int"},
                    {"integer", "int"},
                    {"int", "int"},
                    {"bigint", "bigint"},
                    {"real", "real"},
                    {"double precision", "double"},
                    {"decimal", "decimal"},
                    {"numeric", "numeric"},
                    {"money", "money"},
                    {"character", "char"},
                    {"char", "char"},
                    {"character varying", "nvarchar"},
                    {"varchar", "varchar"},
                    {"text", "clob"},
                    {"bytea", "blob"},
                    {"boolean", "bit"},
                    {"bit", "raw"},
                    {"bit varying", "raw"},
                    {"date", "date"},
                    {"time", "time"},
                    {"time without time zone", "time"},
                    {"time with time zone", "time"},
                    {"timestamp", "timestamp"},
                    {"timestamp without time zone", "timestamp"},
                    {"timestamp with time zone", "timestamp"},
                    {"interval", "varchar"},
                    {"cidr", "varchar"},
                    {"inet", "varchar"},
                    {"macaddr", "varchar"},
                    {"uuid", "varchar"},
                    {"xml", "xml"},
                    {"json", "clob"},
                    {"jsonb", "clob"}}),
          MakeList({{"char", "char"},
                    {"nchar", "char"},
                    {"varchar", "varchar"},
                    {"nvarchar", "varchar"},
                    {"blob", "bytea"},
                    {"clob", "text"},
                    {"nclob", "text"},
                    {"raw", "bytea"},
                    {"bigint", "bigint"},
                    {"int", "bigint"},
                    {"bit", "boolean"},
                    {"xml", "xml"},
                    {"date", "date"},
                    {"time", "time"},
                    {"datetime", "timestamp"},
                    {"timestamp", "timestamp"},
                    {"timestamptz", "timestamptz"},
                    {"interval", "interval"},
                    {"real", "real"},
                    // A decimal column would lose the sign of -0.
                    {"double", "double precision"},
                    {"decimal", "decimal"},
                    {"float", "real"},
                    {"numeric", "numeric"},
                    {"money", "decimal"},
                    {"other", "varchar"}})}},
        {"mssql",
         {MakeList({{"nvarchar(max)", "nclob"},
                    {"varchar(max)", "clob"},
                    {"varbinary(max)", "blob"},
                    {"char", "char"},
                    {"nchar", "nchar"},
                    {"varchar", "varchar"},
                    {"nvarchar", "nvarchar"},
                    {"text", "clob"},
                    {"ntext", "nclob"},
                    {"binary", "raw"},
                    {"varbinary", "raw"},
                    {"image", "blob"},
                    {"bigint", "bigint"},
                    {"int", "int"},
                    {"smallint", "int"},
                    {"tinyint", "int"},
                    {"bit", "bit"},
                    {"decimal", "decimal"},
                    {"numeric", "numeric"},
                    {"money", "money"},
                    {"smallmoney", "money"},
                    {"float", "double"},
                    {"real", "real"},
                    {"date", "date"},
                    {"time", "time"},
                    {"datetime", "datetime"},
                    {"datetime2", "datetime"},
                    {"smalldatetime", "datetime"},
                    {"datetimeoffset", "timestamptz"},
                    {"timestamp", "varchar"},
                    {"uniqueidentifier", "varchar"},
                    {"xml", "xml"},
                    {"sql_variant", "other"}}),
          MakeList({{"char", "char"},
                    {"nchar", "nchar"},
                    {"varchar", "varchar"},
                    {"nvarchar", "nvarchar"},
                    {"blob", "varbinary(MAX)"},
                    {"clob", "varchar(MAX)"},
                    {"nclob", "nvarchar(MAX)"},
                    {"raw", "varbinary"},
                    {"bigint", "bigint"},
                    {"int", "int"},
                    {"bit", "bit"},
                    {"xml", "xml"},
                    {"date", "date"},
                    {"time", "time"},
                    {"datetime", "datetime"},
                    {"timestamp", "datetime2"},
                    {"timestamptz", "datetimeoffset"},
                    {"real", "real"},
                    {"double", "float"},
                    {"decimal", "decimal"},
                    {"float", "real"},
                    {"numeric", "numeric"},
                    {"money", "money"},
                    {"other", "nvarchar"}})}},
        {"mysql",
         {MakeList({{"char", "char"},
                    {"varchar", "varchar"},
                    {"tinytext", "clob"},
                    {"text", "clob"},
                    {"mediumtext", "clob"},
                    {"longtext", "clob"},
                    {"tinyblob", "blob"},
                    {"blob", "blob"},
                    {"mediumblob", "blob"},
                    {"longblob", "blob"},
                    {"binary", "raw"},
                    {"varbinary", "raw"},
                    {"bigint", "bigint"},
                    {"int", "int"},
                    {"integer", "int"},
                    {"mediumint", "int"},
                    {"smallint", "int"},
                    {"tinyint", "int"},
                    {"year", "int"},
                    {"bit", "bit"},
                    {"bool", "bit"},
                    {"boolean", "bit"},
                    {"float", "float"},
                    {"double", "double"},
                    {"real", "double"},
                    {"decimal", "decimal"},
                    {"numeric", "numeric"},
                    {"date", "date"},
                    {"time", "time"},
                    {"datetime", "datetime"},
                    {"timestamp", "timestamp"},
                    {"enum", "varchar"},
                    {"set", "varchar"},
                    {"json", "clob"}}),
          MakeList({{"char", "char"},
                    {"nchar", "char"},
                    {"varchar", "varchar"},
                    {"nvarchar", "varchar"},
                    {"blob", "longblob"},
                    {"clob", "longtext"},
                    {"nclob", "longtext"},
                    {"raw", "varbinary"},
                    {"bigint", "bigint"},
                    {"int", "int"},
                    {"bit", "bit"},
                    {"xml", "longtext"},
                    {"date", "date"},
                    {"time", "time"},
                    {"datetime", "datetime"},
                    {"timestamp", "datetime"},
                    {"timestamptz", "datetime"},
                    {"real", "float"},
                    {"double", "double"},
                    {"decimal", "decimal"},
                    {"float", "float"},
                    {"numeric", "decimal"},
                    {"money", "decimal"},
                    {"other", "varchar"}})}},
        {"db2",
         {MakeList({{"character", "char"},
                    {"char", "char"},
                    {"varchar", "varchar"},
                    {"graphic", "nchar"},
                    {"vargraphic", "nvarchar"},
                    {"long varchar", "clob"},
                    {"long vargraphic", "nclob"},
                    {"clob", "clob"},
                    {"dbclob", "nclob"},
                    {"blob", "blob"},
                    {"bigint", "bigint"},
                    {"integer", "int"},
                    {"int", "int"},
                    {"smallint", "int"},
                    {"boolean", "bit"},
                    {"decimal", "decimal"},
                    {"numeric", "numeric"},
                    {"decfloat", "numeric"},
                    {"real", "real"},
                    {"double", "double"},
                    {"float", "double"},
                    {"date", "date"},
                    {"time", "time"},
                    {"timestamp", "timestamp"},
                    {"xml", "xml"}}),
          MakeList({{"char", "char"},
                    {"nchar", "graphic"},
                    {"varchar", "varchar"},
                    {"nvarchar", "vargraphic"},
                    {"blob", "blob"},
                    {"clob", "clob"},
                    {"nclob", "dbclob"},
                    {"raw", "blob"},
                    {"bigint", "bigint"},
                    {"int", "integer"},
                    {"bit", "smallint"},
                    {"xml", "xml"},
                    {"date", "date"},
                    {"time", "time"},
                    {"datetime", "timestamp"},
                    {"timestamp", "timestamp"},
                    {"timestamptz", "timestamp"},
                    {"real", "real"},
                    {"double", "double"},
                    {"decimal", "decimal"},
                    {"float", "double"},
                    {"numeric", "numeric"},
                    {"money", "decimal"},
                    {"other", "varchar"}})}},
        {"sqlite",
         {MakeList({{"integer", "bigint"},     {"int", "int"},           {"bigint", "bigint"},
                    {"smallint", "int"},       {"tinyint", "int"},       {"text", "clob"},
                    {"clob", "clob"},          {"char", "char"},         {"nchar", "nchar"},
                    {"varchar", "varchar"},    {"nvarchar", "nvarchar"}, {"blob", "blob"},
                    {"real", "double"},        {"double", "double"},     {"float", "double"},
                    {"numeric", "numeric"},    {"decimal", "decimal"},   {"boolean", "bit"},
                    {"date", "date"},          {"time", "time"},         {"datetime", "datetime"},
                    {"timestamp", "timestamp"}}),
          MakeList({{"char", "char"},
                    {"nchar", "nchar"},
                    {"varchar", "varchar"},
                    {"nvarchar", "nvarchar"},
                    {"blob", "blob"},
                    {"clob", "text"},
                    {"nclob", "text"},
                    {"raw", "blob"},
                    {"bigint", "integer"},
                    {"int", "integer"},
                    {"bit", "boolean"},
                    {"xml", "text"},
                    {"date", "date"},
                    {"time", "time"},
                    {"datetime", "datetime"},
                    {"timestamp", "datetime"},
                    {"timestamptz", "datetime"},
                    {"real", "real"},
                    {"double", "real"},
                    {"decimal", "numeric"},
                    {"float", "real"},
                    {"numeric", "numeric"},
                    {"money", "numeric"},
                    {"interval", "text"},
                    {"other", "varchar"}})}},
        {"access",
         {MakeList({{"text", "varchar"},      {"char", "char"},       {"varchar", "varchar"},   {"memo", "clob"},
                    {"longtext", "clob"},     {"longchar", "clob"},   {"byte", "int"},          {"short", "int"},
                    {"smallint", "int"},      {"long", "int"},        {"integer", "int"},       {"counter", "int"},
                    {"autoincrement", "int"}, {"single", "real"},     {"double", "double"},     {"currency", "money"},
                    {"decimal", "decimal"},   {"numeric", "numeric"}, {"datetime", "datetime"}, {"date", "datetime"},
                    {"bit", "bit"},           {"yesno", "bit"},       {"logical", "bit"},       {"binary", "raw"},
                    {"varbinary", "raw"},     {"longbinary", "blob"}, {"image", "blob"},        {"oleobject", "blob"},
                    {"guid", "varchar"}}),
          MakeList({{"char", "char"},
                    {"nchar", "char"},
                    {"varchar", "varchar"},
                    {"nvarchar", "varchar"},
                    {"blob", "longbinary"},
                    {"clob", "longchar"},
                    {"nclob", "longchar"},
                    {"raw", "binary"},
                    {"bigint", "numeric"},
                    {"int", "integer"},
                    {"bit", "bit"},
                    {"xml", "longchar"},
                    {"date", "datetime"},
                    {"time", "datetime"},
                    {"datetime", "datetime"},
                    {"timestamp", "datetime"},
                    {"timestamptz", "datetime"},
                    {"real", "single"},
                    {"double", "double"},
                    {"decimal", "numeric"},
                    {"float", "double"},
                    {"numeric", "numeric"},
                    {"money", "currency"},
                    {"other", "varchar"}})}},
        {"dbf",
         {MakeList({{"character", "char"},    {"char", "char"},  {"c", "char"},       {"varchar", "varchar"},
                    {"numeric", "numeric"},   {"n", "numeric"},  {"float", "float"},  {"f", "float"},
                    {"double", "double"},     {"b", "double"},   {"integer", "int"},  {"i", "int"},
                    {"currency", "money"},    {"y", "money"},    {"date", "date"},    {"d", "date"},
                    {"datetime", "datetime"}, {"t", "datetime"}, {"logical", "bit"},  {"l", "bit"},
                    {"memo", "clob"},         {"m", "clob"},     {"general", "blob"}, {"g", "blob"}}),
          MakeList({{"char", "char"},
                    {"nchar", "char"},
                    {"varchar", "varchar"},
                    {"nvarchar", "varchar"},
                    {"blob", "memo"},
                    {"clob", "memo"},
                    {"nclob", "memo"},
                    {"raw", "memo"},
                    {"bigint", "numeric"},
                    {"int", "integer"},
                    {"bit", "logical"},
                    {"xml", "memo"},
                    {"date", "date"},
                    {"time", "char"},
                    {"datetime", "datetime"},
                    {"timestamp", "datetime"},
                    {"timestamptz", "datetime"},
                    {"real", "float"},
                    {"double", "double"},
                    {"decimal", "numeric"},
                    {"float", "float"},
                    {"numeric", "numeric"},
                    {"money", "currency"},
                    {"other", "char"}})}},
    };
    return maps;
}

// Normalises and lowercases the kind before the lookup; an unknown kind gives nullptr.
const TKindMaps* MapsOf(const std::string& kind)
{
    auto it = AllMaps().find(LowerCase(NormalizeKind(kind)));
    return it == AllMaps().end() ? nullptr : &it->second;
}

// The whole number between the first "(" and the next ")", if that is one.
std::optional<std::int64_t> LengthInParentheses(const std::string& type)
{
    // Example: "varchar(300)" gives 300, while "varchar" gives nothing because it has no "(".
    std::size_t open = type.find('(');
    if (open == std::string::npos)
        return std::nullopt;
    std::size_t close = type.find(')', open);
    if (close == std::string::npos)
        return std::nullopt;
    return TryStrToInt(std::string_view(type).substr(open + 1, close - open - 1));
}

// When there is no "(", find returns npos and substr takes the whole text.
std::string BeforeParenthesis(const std::string& type)
{
    return type.substr(0, type.find('('));
}

// Oracle NUMBER: the generic word and the suffix for "(p,s)", "(,)", "(,0)".
// Scale 0 with up to 18 digits fits bigint; more digits (INTEGER has 38)
// need numeric(p); no precision at all holds any fraction: plain numeric.
std::string OracleNumberWord(std::string& suffix)
{
    // suffix is both input and output: it arrives as the text after "number" and is rewritten to
    // what the target should append.
    std::string inner = Trim(suffix);
    // Plain NUMBER has an empty suffix and becomes numeric.
    if (inner.empty())
        return "numeric";
    // A suffix not wrapped in parentheses is left as it came, and the word falls back to decimal.
    if (inner.front() != '(' || inner.back() != ')')
        return "decimal";
    inner = inner.substr(1, inner.size() - 2);
    const std::size_t comma = inner.find(',');
    const std::string p = Trim(inner.substr(0, comma));
    // With no comma the scale is 0, so "(10)" reads as precision 10 and scale 0.
    const std::string s = comma == std::string::npos ? "0" : Trim(inner.substr(comma + 1));
    if (p.empty() && s.empty()) {
        suffix.clear();
        return "numeric";
    }
    const auto precision = TryStrToInt(p);
    const auto scale = TryStrToInt(s);
    // Any part that is not a whole number leaves the suffix untouched and gives decimal.
    if ((!p.empty() && !precision) || !scale)
        return "decimal";
    // An empty precision with a scale, as in "(,2)", is taken as 38 digits.
    const std::int64_t digits = precision ? *precision : 38; // NUMBER(*,s)
    if (*scale == 0) {
        // Example: "(10)" gives bigint with no suffix, while "(20)" gives numeric with "(20)".
        if (digits <= 18) {
            suffix.clear();
            return "bigint";
        }
        suffix = "(" + std::to_string(digits) + ")";
        return "numeric";
    }
    // Example: "( 10 , 2 )" is rewritten without spaces as "(10,2)" and gives decimal.
    suffix = "(" + std::to_string(digits) + "," + std::to_string(*scale) + ")";
    return "decimal";
}

} // namespace

TDBFieldTypeMap::TDBFieldTypeMap() = default;
TDBFieldTypeMap::~TDBFieldTypeMap() = default;

// The maps live for the whole program, so the returned pointer never dangles.
const TStringList* TDBFieldTypeMap::SourceMapOf(const std::string& kind)
{
    const TKindMaps* maps = MapsOf(kind);
    return maps ? &maps->Source : nullptr;
}

const TStringList* TDBFieldTypeMap::TargetMapOf(const std::string& kind)
{
    const TKindMaps* maps = MapsOf(kind);
    return maps ? &maps->Target : nullptr;
}

void TDBFieldTypeMap::SetSourceKind(const std::string& kind)
{
    FSourceKind = kind;
    FSource = LowerCase(NormalizeKind(kind));
    // An unknown kind keeps whatever source map was set before; only FSourceKind and FSource
    // change.
    if (const TStringList* map = SourceMapOf(kind))
        FSourceMap = map;
}

void TDBFieldTypeMap::SetTargetKind(const std::string& kind)
{
    FTargetKind = kind;
    FTarget = LowerCase(NormalizeKind(kind));
    // As with the source, an unknown kind leaves the previous target map in place.
    if (const TStringList* map = TargetMapOf(kind))
        FTargetMap = map;
    // Kinds of the shared design without a helper in this program get none.
    FTargetHelper.reset();
    // This helper is the one ConvertTypes uses for AdjustFieldTypes after converting a list.
    if (const TDBKinds::TKind* served = TDBKinds::Find(kind))
        FTargetHelper = served->NewHelper();
}

void TDBFieldTypeMap::SetTargetServerVersion(const std::string& versionText)
{
    static constexpr std::string_view Marker = "Microsoft SQL Server";
    std::string_view text = versionText;
    // Text after the marker is read as the version; text without the marker is read from its
    // start.
    if (std::size_t p = PosText(Marker, text); p != std::string::npos)
        text = text.substr(p + Marker.size());
    // Whatever precedes the first "." must be a whole number, otherwise the default of 12 applies.
    // Example: "10.50.1600" gives 10.
    FTargetServerMajorVersion = static_cast<int>(StrToIntDef(text.substr(0, text.find('.')), 12));
}

std::string TDBFieldTypeMap::GenericWord(const std::string& typeText, const std::string& baseName,
                                         std::string& suffix) const
{
    // A base name missing from the source map goes straight to "other" and skips every special
    // case below.
    const int at = FSourceMap->IndexOfName(baseName);
    if (at < 0)
        return "other";
    const std::string word = FSourceMap->ValueFromIndex(at);
    const std::string lower = LowerCase(Trim(typeText));
    // Matched against the whole lower-cased text, so only exactly "numeric(,)" is caught here;
    // "numeric(10,2)" keeps its word and suffix.
    if (FSource == "postgres" && lower == "numeric(,)") {
        suffix.clear();
        return "numeric";
    }
    // Only exactly decimal(18,0) becomes bigint; decimal(18,2) keeps the word decimal and its
    // suffix.
    if (FSource == "mssql" && lower == "decimal(18,0)") {
        suffix.clear();
        return "bigint";
    }
    // Any SQLite type containing "varchar", nvarchar included, ends here. A length of 256 or more
    // makes it clob with no suffix. Otherwise it returns empty and keeps its suffix, so
    // "varchar(100)" to postgres gives "varchar(100)" and "varchar(300)" gives "text".
    if (FSource == "sqlite" && lower.find("varchar") != std::string::npos) {
        const auto length = LengthInParentheses(suffix);
        if (length && *length >= 256) {
            suffix.clear();
            return "clob";
        }
        return ""; // ends as the target's "other"
    }
    if (FSource == "oracle") {
        if (baseName == "number")
            return OracleNumberWord(suffix);
        // Precisions of time stamps, FLOAT(b) and intervals mean nothing to
        // the target's types; a time-zone clause decides the word.
        if (baseName.starts_with("timestamp")) {
            suffix.clear();
            return lower.find("time zone") != std::string::npos ? "timestamptz" : "timestamp";
        }
        // Example: "INTERVAL DAY(2) TO SECOND(6)" has the base "interval day" and becomes interval
        // with its suffix dropped; FLOAT(126) stays numeric without "(126)".
        if (baseName == "float" || baseName.starts_with("interval"))
            suffix.clear();
    }
    return word;
}

std::string TDBFieldTypeMap::FixUp(const std::string& r) const
{
    // Only exact bare names get a default length: "varchar2" becomes "varchar2(255)", while
    // "varchar(10)" passes on.
    static constexpr std::string_view Bare[] = {"varchar", "varchar2", "nvarchar", "nvarchar2", "char", "nchar"};
    for (std::string_view b : Bare)
        if (r == b)
            return r + "(255)";

    const bool varcharType = IsVarcharWithLength(r);
    if (varcharType) {
        const std::size_t open = r.find('(');
        const std::size_t close = r.find(')', open);
        const std::string inner = close == std::string::npos ? "" : r.substr(open + 1, close - open - 1);
        // For a type that counts as a varchar with a length, an inner text that is neither a whole
        // number nor MAX (in any case) is replaced by 255.
        if (!TryStrToInt(inner) && !SameText(inner, "MAX"))
            return BeforeParenthesis(r) + "(255)";
    }
    const std::optional<std::int64_t> length = LengthInParentheses(r);
    // varcharLength is -1 unless the type counts as a varchar with a numeric length, so the length
    // limits below never apply to other types.
    const std::int64_t varcharLength = varcharType && length ? *length : -1;
    // Each target replaces a varchar length past its limit with its large type. For example, an
    // mssql "nvarchar(5000)" becomes "nvarchar(MAX)", and an oracle "varchar2(3000)" becomes
    // "clob".
    if (FTarget == "access") {
        // An access numeric loses any precision and scale, so "numeric(10,2)" becomes "numeric".
        if (r.find("numeric") != std::string::npos)
            return "numeric";
        if (varcharLength >= 256)
            return "longchar";
    } else if (FTarget == "db2") {
        if (varcharLength > 4000)
            return "clob";
    } else if (FTarget == "mssql") {
        if (varcharLength > 4000)
            return BeforeParenthesis(r) + "(MAX)";
    } else if (FTarget == "mysql") {
        if (varcharLength > 21845)
            return "text";
        // Another type whose parenthesised number is 256 or more also becomes text, unless it is
        // bare "char" or counts as a varchar above.
        if (!varcharType && r != "char" && length && *length >= 256)
            return "text";
    } else if (FTarget == "oracle") {
        // nvarchar2 turns into nclob; any other over-long varchar turns into clob.
        if (varcharLength > 2000)
            return r.find("nvarchar2") != std::string::npos ? "nclob" : "clob";
    } else if (FTarget == "postgres") {
        // bytea takes no length ("raw(16)" must not become "bytea(16)").
        if (r.find("bytea") != std::string::npos)
            return "bytea";
    }
    return r;
}

std::string TDBFieldTypeMap::ForOldSqlServer(const std::string& r) const
{
    // Only mssql targets whose major version is 8 or lower are changed.
    if (FTarget != "mssql" || FTargetServerMajorVersion > 8)
        return r;
    std::string old = r;
    // SameText ignores case, so the target map's "varchar(MAX)" matches as well as upper-case
    // text.
    if (SameText(r, "VARCHAR(MAX)"))
        old = "TEXT";
    else if (SameText(r, "NVARCHAR(MAX)"))
        old = "NTEXT";
    else if (SameText(r, "VARBINARY(MAX)"))
        old = "IMAGE";
    // Only an actual replacement is logged.
    if (old != r)
        TLog::Global().Info("For SQL Server version : " + std::to_string(FTargetServerMajorVersion) + " => " + old);
    return old;
}

std::string TDBFieldTypeMap::ConvertType(const std::string& typeText) const
{
    // Either map unset gives an empty type, which ConvertTypes writes as "name=".
    if (!FSourceMap || !FTargetMap)
        return {};

    const std::string lower = LowerCase(Trim(typeText));
    std::string baseName = lower;
    // A type containing "(max)" keeps its whole text as the base name, so "nvarchar(max)" matches
    // its own mssql source entry rather than "nvarchar".
    if (lower.find('(') != std::string::npos && lower.find("(max)") == std::string::npos)
        baseName = TrimRight(BeforeParenthesis(lower));
    // Found without regard to case, so "NUMBER(10,2)" keeps its "(10,2)".
    std::string suffix;
    // Words after a parenthesis remain in the suffix: "TIMESTAMP(6) WITH TIME ZONE" leaves "(6)
    // WITH TIME ZONE", which GenericWord then clears.
    if (std::size_t p = baseName.empty() ? std::string::npos : PosText(baseName, typeText); p != std::string::npos)
        suffix = typeText.substr(p + baseName.size());

    const std::string word = GenericWord(typeText, baseName, suffix);
    std::string target = FTargetMap->Values(word);
    // An empty word or one absent from the target map falls back to the target's "other". Example:
    // an oracle interval sent to mysql has no "interval" entry, so it becomes "varchar" and then
    // "varchar(255)" in FixUp.
    if (word.empty() || FTargetMap->IndexOfName(word) < 0)
        target = FTargetMap->Values("other");

    const std::string trimmedSuffix = Trim(suffix);
    // A leftover "(,)" is dropped and "(0)" becomes "(255)", so a postgres "varchar(0)" gives
    // "varchar(255)".
    if (trimmedSuffix == "(,)")
        suffix.clear();
    else if (trimmedSuffix == "(0)")
        suffix = "(255)";
    // Target text and suffix are joined before FixUp, so its length rules see the final text.
    std::string result = FixUp(Trim(target + suffix));

    TLog::Global().Info("TDBFieldTypeMap.ConvertType: " + FSourceKind + " " + typeText + " => " + FTargetKind + " " +
                        result);
    // The old-server rewrite comes after the log line, so the log shows the type before that
    // rewrite.
    return ForOldSqlServer(result);
}

std::unique_ptr<TStringList> TDBFieldTypeMap::ConvertTypes(const TStringList& list) const
{
    auto result = std::make_unique<TStringList>();
    // The kind texts are compared as given, ignoring case. Different kinds convert each column and
    // then let the target helper adjust the whole list.
    if (!SameText(FSourceKind, FTargetKind)) {
        for (int i = 0; i < list.Count(); ++i)
            result->Add(list.Names(i) + "=" + ConvertType(list.ValueFromIndex(i)));
        // A helper exists only for kinds TDBKinds can find; without one the converted list is
        // final.
        if (FTargetHelper)
            FTargetHelper->AdjustFieldTypes(*result);
        return result;
    }
    // The same kind: the types are right already, only a few texts the
    // catalogue reports cannot be written back as they are.
    *result = list;
    for (int i = 0; i < result->Count(); ++i) {
        const std::string name = result->Names(i);
        const std::string type = result->ValueFromIndex(i);
        std::string repaired = type;
        if (FSource == "postgres") {
            // Postgres texts as reported with empty modifiers are given a form that can be written
            // back, using 255 for a missing length.
            if (type == "numeric(,)")
                repaired = "numeric";
            else if (type == "character varying()")
                repaired = "character varying(255)";
            else if (type == "character")
                repaired = "character(255)";
        } else if (FSource == "oracle") {
            if (type == "number(,)")
                repaired = "number";
        } else if (FSource == "mssql") {
            // Every mssql type passes through ForOldSqlServer, which changes it only for an mssql
            // target of major version 8 or lower.
            repaired = ForOldSqlServer(type);
        } else if (FSource == "mysql") {
            // A type containing "enum" becomes varchar(255), losing its list of values.
            if (PosText("enum", type) != std::string::npos)
                repaired = "varchar(255)";
        }
        if (repaired != type)
            (*result)[i] = name + "=" + repaired;
    }
    return result;
}
