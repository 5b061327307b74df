/*
 * Checks how column types are translated between database kinds. TDBFieldTypeMap turns one kind's
 * type text into another kind's. TQueryFieldTypeMap turns a dataset field type, optionally with
 * size, precision and scale, into a column type. TTableInfoMapper applies these maps to a whole
 * TTableInfo, also simplifying stored defaults and dropping keys and indexes the target cannot
 * hold. Most tests are tables of input and expected output checked in a loop, printing the input
 * on failure.
 */
#include "db/UDBFieldTypeMap.h"
#include "db/UDBHelper.h"
#include "db/UQueryFieldTypeMap.h"
#include "db/UTableInfoMapper.h"
#include "settings/UIniFile.h"
#include "support/StringLists.h"
#include "support/TempDir.h"
#include "util/UStrUtils.h"

#include <gtest/gtest.h>

TEST(DBFieldTypeMap, OracleToPostgres)
{
    // Both kinds must be set before ConvertType maps anything; the KindsAndLists test shows an
    // empty result otherwise.
    TDBFieldTypeMap map;
    map.SetSourceKind("Oracle");
    map.SetTargetKind("Postgres");
    struct Case {
        const char* oracle;
        const char* postgres;
    } cases[] = {
        // NUMBER: bigint only where every value fits it.
        {"number(10,0)", "bigint"},
        {"number(18,0)", "bigint"},
        {"number(19,0)", "numeric(19)"}, // mended: beyond bigint
        {"number(38,0)", "numeric(38)"}, // mended
        {"number(,0)", "numeric(38)"},   // mended: INTEGER has 38 digits
        {"number(,)", "numeric"},        // mended: no precision holds fractions
        {"number(10,2)", "decimal(10,2)"},
        {"number(5,-2)", "decimal(5,-2)"},
        {"number(,2)", "decimal(38,2)"}, // NUMBER(*,2)
        {"NUMBER(10,2)", "decimal(10,2)"},
        {"float", "numeric"}, // mended: a decimal number, not text
        {"binary_float", "real"},
        {"binary_double", "double precision"},
        // Text.
        {"char(1)", "char(1)"},
        {"nchar(10)", "char(10)"},
        {"varchar2(4000)", "varchar(4000)"}, // no limit for PostgreSQL
        {"nvarchar2(40)", "varchar(40)"},
        {"clob", "text"},
        {"nclob", "text"},
        {"long", "text"}, // mended: LONG holds text
        // Bytes.
        {"blob", "bytea"},
        {"raw", "bytea"},
        {"raw(16)", "bytea"},
        {"long raw", "bytea"}, // mended: LONG RAW holds bytes
        // Time.
        {"date", "timestamp"},
        {"timestamp(6)", "timestamp"},
        {"timestamp(3)", "timestamp"},
        {"timestamp(6) with time zone", "timestamptz"},       // mended: keeps the instant
        {"timestamp(6) with local time zone", "timestamptz"}, // mended
        {"interval year(2) to month", "interval"},            // was "varchar(2) to month"
        {"interval day(2) to second(3)", "interval"},
        // Anything else: varchar and what followed the name.
        {"rowid", "varchar(255)"},
        {"xmltype", "varchar(255)"},
        {"urowid(4000)", "varchar(4000)"},
    };
    // Each row is checked on its own. Example: number(18,0) becomes bigint because any 18-digit
    // integer fits a signed 64-bit value, whose largest is 9223372036854775807 (19 digits), while
    // number(19,0) may not, so it stays numeric(19).
    for (const auto& c : cases)
        EXPECT_EQ(map.ConvertType(c.oracle), c.postgres) << c.oracle;
}

TEST(DBFieldTypeMap, OtherKindsByTheirTellingRows)
{
    struct Case {
        const char* source;
        const char* target;
        const char* type;
        const char* mapped;
    } cases[] = {
        {"Postgres", "Oracle", "character varying(20)", "nvarchar2(20)"},
        {"Postgres", "Oracle", "numeric(,)", "number"},
        {"Postgres", "Oracle", "boolean", "number(1)"},
        {"Postgres", "Oracle", "text", "clob"},
        {"Postgres", "Oracle", "character varying(3000)", "nclob"},
        {"Postgres", "Oracle", "serial", "number"},
        {"SQL Server", "Postgres", "nvarchar(MAX)", "text"},
        {"SQL Server", "Postgres", "decimal(18,0)", "bigint"},
        {"SQL Server", "Postgres", "uniqueidentifier", "varchar(255)"},
        {"Postgres", "SQL Server", "text", "varchar(MAX)"},
        {"Postgres", "SQL Server", "varchar(5000)", "varchar(MAX)"},
        {"Oracle", "MySQL", "varchar2(30000)", "text"},
        {"Sqlite", "Postgres", "varchar(300)", "text"},
        {"Sqlite", "Postgres", "varchar(20)", "varchar(20)"}, // no word: the target's "other"
        {"Oracle", "Postgres", "varchar2(abc)", "varchar(255)"},
    };
    for (const auto& c : cases) {
        // A fresh map per row, so the kinds set for one row cannot carry into the next.
        TDBFieldTypeMap map;
        map.SetSourceKind(c.source);
        map.SetTargetKind(c.target);
        EXPECT_EQ(map.ConvertType(c.type), c.mapped) << c.source << " " << c.type << " to " << c.target;
    }

    TDBFieldTypeMap oldServer;
    oldServer.SetSourceKind("Postgres");
    oldServer.SetTargetKind("SQL Server");
    // The target server version changes the mapping: with an 8.00 version string, text and bytea
    // map to TEXT and IMAGE. After setting a 15.0 version on the same map, text maps to
    // varchar(MAX), so the version takes effect each time it is set.
    oldServer.SetTargetServerVersion("Microsoft SQL Server 8.00.2039");
    EXPECT_EQ(oldServer.ConvertType("text"), "TEXT");
    EXPECT_EQ(oldServer.ConvertType("bytea"), "IMAGE");
    oldServer.SetTargetServerVersion("Microsoft SQL Server 15.0.2000.5");
    EXPECT_EQ(oldServer.ConvertType("text"), "varchar(MAX)");
}

TEST(DBFieldTypeMap, KindsAndLists)
{
    TDBFieldTypeMap map;
    // With no kinds set, ConvertType returns an empty string rather than guessing.
    EXPECT_EQ(map.ConvertType("varchar2(10)"), ""); // no kinds yet
    map.SetSourceKind("Oracle");
    // A provider name such as PostgreSQL is accepted wherever a kind is, and selects the same
    // helper class as Postgres.
    map.SetTargetKind("PostgreSQL"); // a provider name is a kind too
    ASSERT_NE(map.TargetHelper(), nullptr);
    EXPECT_EQ(map.TargetHelper()->ClassName(), "TPostgresDBHelper");
    // Setting an unknown target kind keeps the previous mapping, so conversion still yields
    // PostgreSQL types, but it clears TargetHelper to null.
    map.SetTargetKind("Informix"); // unknown: the map stays
    EXPECT_EQ(map.ConvertType("varchar2(10)"), "varchar(10)");
    EXPECT_EQ(map.TargetHelper(), nullptr);

    map.SetTargetKind("Postgres");
    // ConvertTypes takes name=type lines and returns a new list in the same order. Only the value
    // after '=' is converted; names, including one with a blank, are kept as they are.
    const auto mapped = map.ConvertTypes(List({"ID=number(10,0)", "Line No=number(5,0)", "NOTE=clob", "A=float"}));
    EXPECT_EQ(*mapped, List({"ID=bigint", "Line No=bigint", "NOTE=text", "A=numeric"}));

    // The same kind: copied, and only the texts the catalogue cannot take back repaired.
    struct Case {
        const char* kind;
        TStringList types;
        TStringList repaired;
    } cases[] = {
        {"Oracle", List({"N=number(,)", "M=number(10,2)", "V=varchar2(10)"}),
         List({"N=number", "M=number(10,2)", "V=varchar2(10)"})},
        {"Postgres", List({"N=numeric(,)", "V=character varying()", "C=character", "T=text"}),
         List({"N=numeric", "V=character varying(255)", "C=character(255)", "T=text"})},
    };
    // With equal source and target kinds, types are copied as they are, except empty precision
    // parentheses, which are repaired. For example, numeric(,) becomes numeric, and character
    // varying() and a bare character get a width of 255.
    for (const auto& c : cases) {
        TDBFieldTypeMap same;
        same.SetSourceKind(c.kind);
        same.SetTargetKind(c.kind);
        EXPECT_EQ(*same.ConvertTypes(c.types), c.repaired) << c.kind;
    }
}

TEST(QueryFieldTypeMap, EveryFieldTypeMapsToAPostgresTypeThatHoldsItsValues)
{
    TQueryFieldTypeMap map;
    // With no target kind set, ConvertFieldType returns an empty string.
    EXPECT_EQ(map.ConvertFieldType("ftInteger"), ""); // no kind yet
    map.SetTargetKind("Postgres");
    struct Case {
        const char* field;
        const char* column;
    } cases[] = {
        {"ftInteger", "integer"},
        {"ftSmallint", "smallint"},
        {"ftLargeint", "bigint"},
        {"ftFloat", "numeric"},
        {"ftCurrency", "numeric"},
        {"ftFMTBcd", "numeric"},
        {"ftBoolean", "boolean"},
        {"ftString", "varchar(255)"},
        {"ftWideString", "varchar(255)"},
        {"ftDate", "date"},
        {"ftTime", "time"},
        {"ftDateTime", "timestamp"},
        {"ftTimeStamp", "timestamp"},
        {"ftTimeStampOffset", "timestamptz"}, // was the unknown type's varchar(255)
        {"ftInterval", "interval"},
        {"ftGuid", "uuid"},
        {"ftBytes", "bytea"}, // was bit(127), which holds no bytes
        {"ftVarBytes", "bytea"},
        {"ftBlob", "bytea"},
        {"ftOraBlob", "bytea"},
        {"ftMemo", "text"},
        {"ftWideMemo", "text"},
        {"ftOraClob", "text"},
        {"ftUnknown", "text"}, // was varchar(255), too short for unknown values
        {"ftNoSuchType", "text"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(map.ConvertFieldType(c.field), c.column) << c.field;

    // No field type may fall through to the unknown type's entry unnoticed.
    const TStringList* pg = TQueryFieldTypeMap::MapOf("Postgres");
    // Covers every TFieldType value from 0 up to ftInterval. FieldTypeName gives a name such as
    // "ftTimeStampOffset", substr(2) drops "ft", and LowerCase gives "timestampoffset", which must
    // be a name in the PostgreSQL map.
    for (int t = 0; t <= static_cast<int>(TFieldType::ftInterval); ++t) {
        std::string word = LowerCase(FieldTypeName(static_cast<TFieldType>(t)).substr(2));
        EXPECT_GE(pg->IndexOfName(word), 0) << word;
    }

    // With the field's width.
    using enum TFieldType;
    struct Sized {
        TFieldType type;
        int size, precision, scale;
        const char* column;
    } sized[] = {
        {ftString, 100, 0, 0, "varchar(100)"}, {ftWideString, 4000, 0, 0, "varchar(4000)"},
        {ftString, 0, 0, 0, "text"}, // unbounded
        {ftFMTBcd, 0, 20, 4, "numeric(20,4)"}, {ftFMTBcd, 0, 38, 0, "numeric(38)"},
        {ftFMTBcd, 0, 5, -2, "numeric(5,-2)"}, {ftFMTBcd, 0, 0, 0, "numeric"},
        {ftLargeint, 0, 18, 0, "bigint"},      {ftTimeStampOffset, 0, 0, 6, "timestamptz"},
    };
    // The sized overload uses the field's width. A string size of 0 means unbounded and gives
    // text. For ftFMTBcd, precision 38 with scale 0 gives numeric(38) with the scale left out, and
    // precision 0 gives plain numeric. ftLargeint ignores its precision.
    for (const auto& c : sized)
        EXPECT_EQ(map.ConvertFieldType(c.type, c.size, c.precision, c.scale), c.column) << FieldTypeName(c.type);

    TQueryFieldTypeMap oracle;
    oracle.SetTargetKind("Oracle");
    EXPECT_EQ(oracle.ConvertFieldType("ftString"), "varchar2(255)");
    EXPECT_EQ(oracle.ConvertFieldType("ftBoolean"), "number(1)");
    EXPECT_EQ(oracle.ConvertFieldType("ftMemo"), "clob");
    // For Oracle the width is ignored: a size of 30 still gives the default varchar2(255).
    EXPECT_EQ(oracle.ConvertFieldType(ftString, 30, 0, 0), "varchar2(255)"); // widths only for PostgreSQL
}

TEST(QueryFieldTypeMap, ConfiguredDefaultTypeAppliesToStringsOnly)
{
    TQueryFieldTypeMap map;
    map.SetTargetKind("Postgres");
    // DefaultFieldType replaces the mapping of ftString only, with or without a width. Size 10
    // still gives text, while ftWideString keeps varchar(255) or its own width, and ftInteger is
    // untouched.
    map.DefaultFieldType = "text";
    EXPECT_EQ(map.ConvertFieldType("ftString"), "text");
    EXPECT_EQ(map.ConvertFieldType("ftWideString"), "varchar(255)");
    EXPECT_EQ(map.ConvertFieldType(TFieldType::ftString, 10, 0, 0), "text");
    EXPECT_EQ(map.ConvertFieldType(TFieldType::ftWideString, 10, 0, 0), "varchar(10)");
    EXPECT_EQ(map.ConvertFieldType("ftInteger"), "integer");
}

TEST(TableInfoMapper, SimplifyDefaultValue)
{
    struct Case {
        const char* stored;
        const char* simple;
    } cases[] = {
        {"('abc')", "abc"},
        {"nextval('t_id_seq'::regclass)", ""},
        {"'x'::character varying", "x"},
        {"'it''s'", "it's"},
        {"''''", "'"},
        {"N'abc'", "abc"},
        {"'A' \n", "A"}, // Oracle keeps the blank and line break after a default
        {"sysdate", "sysdate"},
        {"(0)", "0"},
        {"NULL", "NULL"},
        {"", ""},
    };
    // SimplifyDefaultValue strips enclosing parentheses, casts such as ::character varying, the N
    // prefix and trailing blanks and line breaks. It unquotes literals, turning doubled quotes
    // into one ('it''s' becomes it's, '''' becomes a single quote). A nextval sequence default
    // becomes empty, while sysdate and NULL pass through unchanged.
    for (const auto& c : cases)
        EXPECT_EQ(TTableInfoMapper::SimplifyDefaultValue(c.stored), c.simple) << c.stored;
}

TEST(TableInfoMapper, MapsTypesDefaultsKeysAndIndexes)
{
    auto source = std::make_unique<TTableInfo>();
    TTableInfo& s = *source;
    s.SchemaName = "TR_SAMPLE";
    s.TableName = "CUSTOMERS";
    s.ColumnNames = List({"ID", "NAME", "NOTES", "BALANCE", "SEQ"});
    s.ColumnTypes =
        List({"ID=number(10,0)", "NAME=varchar2(100)", "NOTES=clob", "BALANCE=number(,)", "SEQ=number(18,0)"});
    // NotNulls and PrimaryKeys use -1 for true and 0 for false.
    s.NotNulls = List({"ID=-1", "NAME=-1", "NOTES=0", "BALANCE=0", "SEQ=0"});
    s.PrimaryKeys = List({"ID=-1"});
    s.AutoIncrements = List({"SEQ=True"});
    s.DefaultValues = List({"ID=NULL", "NAME='abc' ", "NOTES=NULL", "BALANCE=(0)"});
    s.IndexColumns = List({"CUSTOMERS_PK=ID", "NOTES_IX=NOTES", "NAME_IX=NAME,NOTES"});
    s.IndexTypes = List({"ID=No", "CUSTOMERS_PK=UNIQUE", "NOTES_IX=NON_UNIQUE", "NAME_IX=NON_UNIQUE"});

    std::string readSchema, readTable;
    // The reader callback records the schema and table it is asked for and hands over the prepared
    // source by move.
    TTableInfoMapper mapper([&](const std::string& schema, const std::string& table) {
        readSchema = schema;
        readTable = table;
        return std::move(source);
    });
    // Map reads the source table through the callback, maps its types from Oracle to Postgres, and
    // gives the result the target schema and table names.
    const auto target = mapper.Map("Oracle", "TR_SAMPLE", "CUSTOMERS", "Postgres", "public", "customers");
    EXPECT_EQ(readSchema, "TR_SAMPLE");
    EXPECT_EQ(readTable, "CUSTOMERS");
    EXPECT_EQ(target->SchemaName, "public");
    EXPECT_EQ(target->TableName, "customers");
    // BALANCE's number(,) has no precision and becomes numeric, while SEQ's number(18,0) fits in
    // bigint.
    EXPECT_EQ(target->ColumnTypes,
              List({"ID=bigint", "NAME=varchar(100)", "NOTES=text", "BALANCE=numeric", "SEQ=bigint"}));
    // Oracle's DEFAULT NULL is no default (not 0); literals lose their quotes and parentheses.
    EXPECT_EQ(target->DefaultValues, List({"ID=", "NAME=abc", "NOTES=", "BALANCE=0"}));
    // PostgreSQL indexes any type; an auto-increment column joins the key.
    EXPECT_EQ(target->IndexColumns.Count(), 3);
    // SEQ is added to the key because AutoIncrements lists it as True. NotNulls stay as they were.
    EXPECT_EQ(target->PrimaryKeys, List({"ID=-1", "SEQ=-1"}));
    EXPECT_EQ(target->NotNulls, List({"ID=-1", "NAME=-1", "NOTES=0", "BALANCE=0", "SEQ=0"}));
}

TEST(TableInfoMapper, TargetDropsIndexesItCannotHold)
{
    TTableInfo info;
    info.ColumnNames = List({"ID", "BODY", "TITLE"});
    info.ColumnTypes = List({"ID=integer", "BODY=text", "TITLE=character varying(100)"});
    info.PrimaryKeys = List({"ID=-1", "BODY=-1"});
    info.DefaultValues = List({"ID=nextval('t_id_seq'::regclass)", "TITLE='x'::character varying"});
    info.IndexColumns = List({"BODY_IX=BODY", "BODY_TITLE_IX=TITLE,BODY", "TITLE_IX=TITLE"});
    info.IndexTypes = List({"BODY_IX=NON_UNIQUE", "BODY_TITLE_IX=UNIQUE", "TITLE_IX=NON_UNIQUE"});

    // MapTableInfo converts the given TTableInfo in place, here from Postgres to Oracle.
    TTableInfoMapper::MapTableInfo("Postgres", "Oracle", info);
    EXPECT_EQ(info.ColumnTypes, List({"ID=number", "BODY=clob", "TITLE=nvarchar2(100)"}));
    // Every index that includes BODY, which becomes a clob in Oracle, is dropped together with its
    // IndexTypes entry, leaving only TITLE_IX.
    EXPECT_EQ(info.IndexColumns, List({"TITLE_IX=TITLE"}));
    EXPECT_EQ(info.IndexTypes, List({"TITLE_IX=NON_UNIQUE"}));
    // BODY stays in PrimaryKeys but is marked false rather than removed, so the list keeps one
    // entry per key column.
    EXPECT_EQ(info.PrimaryKeys, List({"ID=-1", "BODY=false"}));
    // The nextval default becomes empty, and the cast literal is reduced to x.
    EXPECT_EQ(info.DefaultValues, List({"ID=", "TITLE=x"}));
}
