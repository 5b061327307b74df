/*
 * Exercises the PostgreSQL and Oracle table creators: how they clean and check names, the CREATE
 * TABLE and CREATE INDEX texts they build from a TTableInfo, their default clauses, and the order
 * in which statements reach a TSqlExecutor. Each test fills the TTableInfo name=value lists and
 * hands them to a creator with SetTableInfo. It then either calls BuildSql and reads CreateSql,
 * IndexSqls or GetSql, or calls CreateTable so a recording executor captures each statement.
 * Further tests cover the Oracle-to-Postgres default mapping, the literal recognisers, Oracle name
 * unquoting, the dialog's column list and the mapping of query field types.
 */
#include "db/UDefaultValue.h"
#include "db/UDestTableCreator.h"
#include "db/USqlExecutor.h"
#include "db/UTableCreateHelper.h"
#include "db/UTableCreator.h"
#include "db/UTableInfoMapper.h"
#include "db/oracle/UOracleDBDictionary.h"
#include "db/oracle/UOracleTableCreator.h"
#include "db/postgres/UPostgresTableCreator.h"
#include "support/StringLists.h"
#include "util/UExceptions.h"

#include <gtest/gtest.h>

namespace {

// Records what it is asked to run; fails the statement numbered failAt.
class TRecordingExecutor : public TSqlExecutor {
public:
    // The size is checked before recording, so with FailAt 0 the very first statement throws and
    // Statements stays empty; with FailAt -1 no size matches and nothing fails.
    bool Execute(const std::string& sqlText) override
    {
        if (static_cast<int>(Statements.size()) == FailAt)
            throw ETabrelayError("failed: " + sqlText);
        Statements.push_back(sqlText);
        return true;
    }
    // Each statement that ran, in call order; the failing one is not added.
    std::vector<std::string> Statements;
    // Index in Statements at which Execute throws; -1 means never.
    int FailAt = -1;
};

// The line of the one column of a table built with that type and default.
std::string ColumnLine(TTableCreator& creator, const std::string& type, const std::string& defaultValue)
{
    TTableInfo info;
    info.TableName = "t";
    info.ColumnNames = List({"C"});
    info.ColumnTypes = List({"C=" + type});
    info.DefaultValues = List({"C=" + defaultValue});
    // The same creator is reused across calls, so each call points it at a new local info and
    // rebuilds at once.
    creator.SetTableInfo(&info);
    creator.BuildSql();
    const std::string& sql = creator.CreateSql();
    // With one column and no key, the text between the first and the last CRLF is that column's
    // line alone, e.g. "create table \"t\" (\r\n\"C\" text\r\n)" gives "\"C\" text".
    const std::size_t from = sql.find("\r\n") + 2;
    return sql.substr(from, sql.rfind("\r\n") - from);
}

// Separator the creators put between the parts of a statement and after each statement in GetSql.
const std::string CRLF = "\r\n";

// Concatenates s the given number of times; zero or a negative count gives an empty string.
std::string Repeat(const std::string& s, int times)
{
    std::string r;
    for (int i = 0; i < times; ++i)
        r += s;
    return r;
}

} // namespace

// PostgreSQL lowercases and Oracle uppercases the cleaned names; blanks and separators such as
// <br>, |, / or a tab become underscores, while ASCII brackets, quotes, apostrophes, # and $ are
// dropped, and the full-width parentheses each turn into an underscore.
TEST(TableCreator, CleansNamesForEachKind)
{
    TPostgresTableCreator pg;
    TOracleTableCreator ora;
    struct Case {
        const TTableCreator* creator;
        std::string name;
        std::string table;
        std::string field;
    } cases[] = {
        {&pg, "a b(c)", "a_bc", "a_bc"},
        {&ora, "a b(c)", "A_BC", "A_BC"},
        {&pg, "  [Order] \"Lines\"  ", "order_lines", "order_lines"},
        {&pg, "it's #1 $x", "its_1_x", "its_1_x"},
        {&pg, "a<br/>b<br>c|d/e.f,g;h:i-j+k\tl", "a_b_c_d_e_f_g_h_i_j_k_l", "a_b_c_d_e_f_g_h_i_j_k_l"},
        {&pg, "Preis\xEF\xBC\x88" /* full-width ( */ "EUR\xEF\xBC\x89", "preis_eur_", "preis_eur_"},
        // Tables may be longer than fields in PostgreSQL; Oracle cuts both at 30.
        {&pg, std::string(70, 'x'), std::string(70, 'x'), std::string(63, 'x')},
        {&ora, std::string(40, 'x'), std::string(30, 'X'), std::string(30, 'X')},
        // 32 two-byte letters are 64 bytes: the cut keeps 31 whole letters.
        {&pg, Repeat("\xC3\xA9", 32), "", Repeat("\xC3\xA9", 31)},
    };
    for (const auto& c : cases) {
        // An empty table expectation marks a case that only checks the field name.
        if (!c.table.empty()) {
            EXPECT_EQ(c.creator->NormalizeTableName(c.name), c.table) << c.name;
        }
        // The multibyte case shows that the PostgreSQL cut counts bytes and backs off to a whole
        // letter: 64 bytes become 62, not 63.
        EXPECT_EQ(c.creator->NormalizeFieldName(c.name), c.field) << c.name;
    }
}

// Each check returns an empty string when the name is accepted, and otherwise a message naming
// either the characters it refuses or the length limit.
TEST(TableCreator, ChecksNames)
{
    TPostgresTableCreator pg;
    TOracleTableCreator ora;
    EXPECT_EQ(pg.CheckTableName("customers"), "");
    EXPECT_EQ(pg.CheckFieldName("a b(c)"), "Field Name can not contain char \" ( )    \".");
    EXPECT_EQ(pg.CheckTableName("x$y.z"), "Table Name can not contain char \" $ .  \".");
    EXPECT_EQ(pg.CheckIndexName("a<br>b"), "Index Name can not contain char \" <br>  \".");
    // A 70-character table name passes on PostgreSQL, while field and index names stop at 63.
    EXPECT_EQ(pg.CheckTableName(std::string(70, 'x')), "");
    EXPECT_EQ(pg.CheckFieldName(std::string(64, 'x')), "Field Name length can not > 63.");
    EXPECT_EQ(pg.CheckIndexName(std::string(64, 'x')), "Index Name length can not > 63.");
    EXPECT_EQ(ora.CheckTableName(std::string(31, 'X')), "Table Name length can not > 30.");
    // Too long wins over bad characters.
    EXPECT_EQ(ora.CheckFieldName(std::string(31, '(')), "Field Name length can not > 30.");
}

TEST(TableCreator, BuildsTableWithKeyNotNullsDefaultsAndIndexes)
{
    TTableInfo info;
    info.SchemaName = "Sales";
    info.TableName = "CUSTOMERS";
    info.ColumnNames = List({"ID", "NAME", "EMAIL", "CODE", "CREATED", "STATUS"});
    info.ColumnTypes = List({"ID=bigint", "NAME=varchar(100)", "EMAIL=varchar(200)", "CODE=varchar(5)",
                             "CREATED=timestamp", "STATUS=char(1)"});
    // NAME is NOT NULL at the source but neither key nor unique: created nullable.
    info.NotNulls = List({"ID=-1", "NAME=-1", "EMAIL=-1", "CODE=0", "CREATED=-1", "STATUS=0"});
    // ID alone is in the key, so it is the only column that gets not null from the key and the
    // only one in the constraint.
    info.PrimaryKeys = List({"ID=-1"});
    info.DefaultValues = List({"ID=", "NAME=", "EMAIL=", "CODE=", "CREATED=sysdate", "STATUS=A"});
    info.IndexColumns = List({"CUSTOMERS_PK=ID", "EMAIL_UK=EMAIL", "CODE_UK=CODE", "ID_NAME_IX=NAME,ID", "NAME_IX=NAME",
                              "UPPER_IX=SYS_NC00009$", "Weird.Name Ix=CODE,NAME"});
    // The entry keyed by the column ID matches no index name in IndexColumns.
    info.IndexTypes =
        List({"ID=No", "CUSTOMERS_PK=UNIQUE", "EMAIL_UK=UNIQUE", "CODE_UK=UNIQUE", "ID_NAME_IX=NON_UNIQUE",
              "NAME_IX=NON_UNIQUE", "UPPER_IX=NON_UNIQUE", "Weird.Name Ix=NON_UNIQUE"});

    TPostgresTableCreator creator;
    TRecordingExecutor executor;
    creator.SetSqlExecutor(&executor);
    creator.SetTableInfo(&info);
    // CreateTable sends the table statement first and then each index statement, one Execute call
    // each.
    ASSERT_TRUE(creator.CreateTable());
    // Schema and table are quoted as given and keep their case; the constraint is pk_ plus the
    // lowercased table name, and the Oracle default sysdate becomes now().
    const std::string table = "create table \"Sales\".\"CUSTOMERS\" (" + CRLF + "\"ID\" bigint not null ," + CRLF +
                              "\"NAME\" varchar(100)," + CRLF +
                              // unique alone and NOT NULL at the source
                              "\"EMAIL\" varchar(200) not null ," + CRLF +
                              // unique alone but nullable: it must keep taking NULLs
                              "\"CODE\" varchar(5)," + CRLF + "\"CREATED\" timestamp DEFAULT now() ," + CRLF +
                              "\"STATUS\" char(1) DEFAULT 'A' ," + CRLF +
                              "CONSTRAINT \"pk_customers\" PRIMARY KEY(\"ID\")" + CRLF + ")";
    const std::string on = " on \"Sales\".\"CUSTOMERS\" ";
    // The key's index and every index with a key column are left to the key;
    // an index on a column the table does not have (function-based) is left out.
    const std::vector<std::string> expected = {
        table,
        "create unique index \"email_uk_customers\"" + on + "(\"EMAIL\")",
        "create unique index \"code_uk_customers\"" + on + "(\"CODE\")",
        "create index \"name_ix_customers\"" + on + "(\"NAME\")",
        "create index \"weird_nameix_customers\"" + on + "(\"CODE\",\"NAME\")",
    };
    EXPECT_EQ(executor.Statements, expected);
    // GetSql joins every statement with a CRLF after each one, the last included.
    EXPECT_EQ(creator.GetSql(),
              table + CRLF + expected[1] + CRLF + expected[2] + CRLF + expected[3] + CRLF + expected[4] + CRLF);

    // Marks the user set in the dialog hold as they are.
    creator.SetKeepNotNulls(true);
    // The flag only shows after BuildSql runs again; now each column whose source NotNulls value
    // is -1 gets not null, including NAME and CREATED.
    creator.BuildSql();
    EXPECT_EQ(creator.CreateSql(), "create table \"Sales\".\"CUSTOMERS\" (" + CRLF + "\"ID\" bigint not null ," + CRLF +
                                       "\"NAME\" varchar(100) not null ," + CRLF + "\"EMAIL\" varchar(200) not null ," +
                                       CRLF + "\"CODE\" varchar(5)," + CRLF +
                                       "\"CREATED\" timestamp DEFAULT now()  not null ," + CRLF +
                                       "\"STATUS\" char(1) DEFAULT 'A' ," + CRLF +
                                       "CONSTRAINT \"pk_customers\" PRIMARY KEY(\"ID\")" + CRLF + ")");
}

// A column absent from ColumnTypes gets the creator's default type, and double quotes inside names
// are doubled in the SQL.
TEST(TableCreator, BuildsNamesThatTheDatabaseTakesAsWritten)
{
    TPostgresTableCreator creator;
    struct Case {
        const char* what;
        TTableInfo info;
        std::string sql;
    } cases[] = {
        {"no key: the last column line has no comma",
         [] {
             TTableInfo i;
             i.TableName = "t";
             i.ColumnNames = List({"A", "B"});
             i.ColumnTypes = List({"A=text"});
             return i;
         }(),
         // B has no type: the default type.
         "create table \"t\" (" + CRLF + "\"A\" text," + CRLF + "\"B\" varchar(255)" + CRLF + ")"},
        {"quotes, blanks and mixed case in table, column and key names",
         [] {
             TTableInfo i;
             i.SchemaName = "My Schema";
             // In the constraint name the table name is lowercased and its blank dropped, while
             // the apostrophe stays and each inner quote is doubled: pk_it's""odd"".
             i.TableName = "It's \"Odd\"";
             i.ColumnNames = List({"Line No", "a\"b"});
             i.ColumnTypes = List({"Line No=bigint", "a\"b=text"});
             i.PrimaryKeys = List({"Line No=-1", "a\"b=-1"});
             return i;
         }(),
         "create table \"My Schema\".\"It's \"\"Odd\"\"\" (" + CRLF + "\"Line No\" bigint not null ," + CRLF +
             "\"a\"\"b\" text not null ," + CRLF +
             "CONSTRAINT \"pk_it's\"\"odd\"\"\" PRIMARY KEY(\"Line No\",\"a\"\"b\")" + CRLF + ")"},
        {"a key column whose name holds the words PRIMARY KEY still gets its constraint",
         [] {
             TTableInfo i;
             i.TableName = "t";
             i.ColumnNames = List({"primary key"});
             i.ColumnTypes = List({"primary key=bigint"});
             i.PrimaryKeys = List({"primary key=-1"});
             return i;
         }(),
         "create table \"t\" (" + CRLF + "\"primary key\" bigint not null ," + CRLF +
             "CONSTRAINT \"pk_t\" PRIMARY KEY(\"primary key\")" + CRLF + ")"},
    };
    // One creator serves every case; each case sets its own info and rebuilds before CreateSql is
    // read.
    for (auto& c : cases) {
        creator.SetTableInfo(&c.info);
        creator.BuildSql();
        EXPECT_EQ(creator.CreateSql(), c.sql) << c.what;
    }

    // The run's DefaultFieldType replaces the kind's default; an empty one keeps it.
    TTableInfo untyped;
    untyped.TableName = "t";
    untyped.ColumnNames = List({"B"});
    // B has no type, so the run's default decides it: an empty DefaultFieldType keeps varchar(255)
    // and "text" replaces it, seen only after the next BuildSql.
    creator.SetDefaultFieldType("");
    creator.SetTableInfo(&untyped);
    creator.BuildSql();
    EXPECT_EQ(creator.CreateSql(), "create table \"t\" (" + CRLF + "\"B\" varchar(255)" + CRLF + ")");
    creator.SetDefaultFieldType("text");
    creator.BuildSql();
    EXPECT_EQ(creator.CreateSql(), "create table \"t\" (" + CRLF + "\"B\" text" + CRLF + ")");
}

// Both long names cut to the same 63 'c' characters; the first keeps the plain cut and the second
// is cut to 61 and gets "_2", so both stay within 63. id and ID, which differ only in case, remain
// two columns, each with its own type.
TEST(TableCreator, DeduplicatesLongNamesAndKeepsEachColumnsType)
{
    const std::string base(63, 'c');
    TTableInfo info;
    info.TableName = "t";
    info.ColumnNames = List({base + "_first", base + "_second", "id", "ID"});
    info.ColumnTypes = List({base + "_first=bigint", base + "_second=bytea", "id=text", "ID=bigint"});
    info.IndexColumns = List({std::string(70, 'i') + "=" + base + "_second", std::string(70, 'i') + "x=id"});
    info.IndexTypes = List({std::string(70, 'i') + "=NON_UNIQUE", std::string(70, 'i') + "x=NON_UNIQUE"});
    TPostgresTableCreator creator;
    creator.SetTableInfo(&info);
    creator.BuildSql();
    const std::string second = base.substr(0, 61) + "_2";
    EXPECT_EQ(creator.ColumnNames(), List({base, second, "id", "ID"}));
    EXPECT_EQ(creator.CreateSql(), "create table \"t\" (" + CRLF + "\"" + base + "\" bigint," + CRLF + "\"" + second +
                                       "\" bytea," + CRLF + "\"id\" text," + CRLF + "\"ID\" bigint" + CRLF + ")");
    // Both index names cut to the same 63 characters: the second gives way.
    const std::string index(63, 'i');
    // The index names are 70 and 71 characters, so the "_t" table suffix falls beyond the
    // 63-character cut; the second name becomes its first 60 characters plus "_0", 62 in all.
    EXPECT_EQ(creator.IndexSqls(), List({"create index \"" + index + "\" on \"t\" (\"" + second + "\")",
                                         "create index \"" + index.substr(0, 60) + "_0\" on \"t\" (\"id\")"}));
}

// Each case builds a one-column table through ColumnLine; an empty expected suffix means the
// default is left out rather than passed on.
TEST(TableCreator, DefaultClausesNeverFailOrChangeTheValue)
{
    TPostgresTableCreator pg;
    TOracleTableCreator ora;
    struct Case {
        TTableCreator* creator;
        const char* type;
        const char* value;
        std::string line; // the column line after "\"C\" " + type
    } cases[] = {
        {&pg, "timestamp", "sysdate", " DEFAULT now() "},
        {&pg, "timestamptz", "SYSTIMESTAMP", " DEFAULT now() "},
        {&pg, "date", "current_date", " DEFAULT now() "},
        {&pg, "timestamp", "2000-01-01 12:30:00", " DEFAULT '2000-01-01 12:30:00' "}, // a fixed date stays
        {&pg, "timestamp", "01-JAN-00", ""},                                          // NLS-dependent: left out
        {&pg, "bigint", "0", " DEFAULT '0' "},
        {&pg, "bigint", "1.5", ""}, // would fail the CREATE TABLE
        {&pg, "bigint", "sysdate", ""},
        {&pg, "numeric(12,2)", "-1.5e3", " DEFAULT '-1.5e3' "},
        {&pg, "decimal", "abc", ""},
        {&pg, "varchar(20)", "sysdate", ""}, // Oracle would store a date text
        {&pg, "varchar(20)", "O'Brien", " DEFAULT 'O''Brien' "},
        {&pg, "text", "x'); drop table t; --", " DEFAULT 'x''); drop table t; --' "},
        {&pg, "interval", "1 day", " DEFAULT '1 day' "},
        {&pg, "boolean", "true", " DEFAULT 'true' "},
        {&pg, "boolean", "maybe", ""},
        {&pg, "bytea", "00FF", " DEFAULT E'\\\\x00FF' "},
        {&pg, "text", "a\\'); drop table t; --", " DEFAULT E'a\\\\''); drop table t; --' "},
        {&pg, "bytea", "zz", ""},
        {&ora, "date", "SYSDATE", " DEFAULT sysdate "},
        {&ora, "timestamp(6)", "now()", " DEFAULT CURRENT_TIMESTAMP "},
        {&ora, "date", "2000-01-01", ""},
        {&ora, "number(1)", "True", " DEFAULT 1 "},
        {&ora, "number(1)", "false", " DEFAULT 0 "},
        {&ora, "number(1)", "5", " DEFAULT 5 "},
        {&ora, "number(1)", "5 from dual", " DEFAULT '5 from dual' "},
        {&ora, "varchar2(20)", "O'Brien", " DEFAULT 'O''Brien' "},
    };
    // PostgreSQL quotes each kept literal as a string with inner quotes doubled and turns
    // current-time words into now(). A backslash in the value switches to an E'' string with the
    // backslash doubled, and bytea hex becomes E'\\x' plus the digits. Oracle writes now() as
    // CURRENT_TIMESTAMP, true and false as 1 and 0 for number(1), and quotes a value that is not a
    // bare number.
    for (const auto& c : cases)
        EXPECT_EQ(ColumnLine(*c.creator, c.type, c.value), "\"C\" " + std::string(c.type) + c.line)
            << c.creator->ClassName() << " " << c.type << " " << c.value;
}

// Without an executor, or when the first Execute fails, CreateTable throws ETabrelayError and no
// statement is recorded; CreateTableOnly sends only the table, and CreateIndexes then sends the
// index after it.
TEST(TableCreator, RunsIndexesOnlyAfterTheTable)
{
    TTableInfo info;
    info.TableName = "t";
    info.ColumnNames = List({"A"});
    info.ColumnTypes = List({"A=text"});
    info.IndexColumns = List({"A_IX=A"});
    info.IndexTypes = List({"A_IX=NON_UNIQUE"});
    TPostgresTableCreator creator;
    creator.SetTableInfo(&info);
    EXPECT_THROW(creator.CreateTable(), ETabrelayError); // no executor

    TRecordingExecutor failing;
    failing.FailAt = 0;
    creator.SetSqlExecutor(&failing);
    EXPECT_THROW(creator.CreateTable(), ETabrelayError);
    EXPECT_TRUE(failing.Statements.empty());

    TRecordingExecutor executor;
    creator.SetSqlExecutor(&executor);
    ASSERT_TRUE(creator.CreateTableOnly());
    EXPECT_EQ(executor.Statements.size(), 1u);
    ASSERT_TRUE(creator.CreateIndexes());
    EXPECT_EQ(executor.Statements.back(), "create index \"a_ix_t\" on \"t\" (\"A\")");
}

// MapTableInfo rewrites DefaultValues in place, from the default text as Oracle stores it to a
// plain value. It strips quotes and the N prefix, undoes doubled quotes, and removes parentheses
// and trailing blanks or newlines. Current-time words are lowercased with any precision dropped,
// and NULL or any other expression becomes empty.
TEST(TableCreator, OracleDefaultsCarryOnlyLiterals)
{
    struct Case {
        const char* stored;
        const char* mapped;
    } cases[] = {
        {"'A' ", "A"},
        {"'it''s'", "it's"},
        {"'a(b)'", "a(b)"}, // the generic simplification would keep only "b"
        {"'x::y'", "x::y"},
        {"N'abc'", "abc"},
        {"( 0 )", "0"},
        {"-1.5", "-1.5"},
        {"NULL", ""}, // no default, not 0
        {"sysdate\n", "sysdate"},
        {"SYSTIMESTAMP(6)", "systimestamp"},
        {"CURRENT_TIMESTAMP", "current_timestamp"},
        // Expressions of Oracle's dialect mean something else as text.
        {"USER", ""},
        {"SYS_GUID()", ""},
        {"SYS_CONTEXT('USERENV','OS_USER')", ""},
        {"orders_seq.nextval", ""},
        {"'a' || 'b'", ""},
        {"sysdate + 1", ""},
    };
    for (const auto& c : cases) {
        TTableInfo info;
        info.ColumnNames = List({"C"});
        info.ColumnTypes = List({"C=varchar2(100)"});
        info.DefaultValues = List({std::string("C=") + c.stored});
        TTableInfoMapper::MapTableInfo("Oracle", "Postgres", info);
        EXPECT_EQ(info.DefaultValues.Values("C"), c.mapped) << c.stored;
    }
}

// Numbers take an optional sign, digits with an optional point and an exponent. Date-times need a
// four-digit year and two-digit month and day, optionally followed by hh:mm, seconds, a fraction
// and a zone of Z or a sign with two-digit hours. Current-time defaults are the bare words, now(),
// or a precision, with nothing around them.
TEST(DefaultValue, RecognisesLiterals)
{
    for (const char* s : {"0", "-1", "+12.50", ".5", "1e-130", "1.5E+300"})
        EXPECT_TRUE(IsNumberLiteral(s)) << s;
    for (const char* s : {"", "-", ".", "1e", "1.2.3", "0x10", "1 2", "NaN"})
        EXPECT_FALSE(IsNumberLiteral(s)) << s;
    for (const char* s : {"2000-01-01", "2000-01-01 12:30", "2000-01-01T12:30:00.123456", "2000-01-01 12:30:00+05:30",
                          "2000-01-01 12:30:00 -08", "2000-01-01 00:00:00Z"})
        EXPECT_TRUE(IsDateTimeLiteral(s)) << s;
    for (const char* s : {"2000-1-01", "01-JAN-00", "2000-01-01 noon", "2000-01-01 12", "2000-01-01 12:30:00+5"})
        EXPECT_FALSE(IsDateTimeLiteral(s)) << s;
    for (const char* s : {"sysdate", "SYSTIMESTAMP", "now()", "current_timestamp(6)", "LOCALTIMESTAMP"})
        EXPECT_TRUE(IsCurrentTimeDefault(s)) << s;
    for (const char* s : {"sysdate+1", "now(x)", "nowhere", "'sysdate'"})
        EXPECT_FALSE(IsCurrentTimeDefault(s)) << s;
}

// UnquoteName trims blanks, removes the surrounding double quotes and undoes doubled ones. A name
// without quotes, apostrophes included, is kept as it is, and a missing closing quote still drops
// the opening one.
TEST(OracleDBDictionary, UnquotesNames)
{
    struct Case {
        const char* given;
        const char* name;
    } cases[] = {{" CUSTOMERS ", "CUSTOMERS"},
                 {"\"Order Lines\"", "Order Lines"},
                 {" \"a\"\"b\" ", "a\"b"},
                 {"O'Brien", "O'Brien"},
                 {"\"unterminated", "unterminated"}};
    for (const auto& c : cases)
        EXPECT_EQ(TOracleDBDictionary::UnquoteName(c.given), c.name) << c.given;
}

// When FieldTypes is set it is returned as it is and ColumnNames is ignored. Otherwise each name
// is paired with the given type: an empty name becomes Field_ plus its place (Field_2 for the
// second), and a repeat, compared without case, gets _2, _3 and so on.
TEST(DestTableCreator, ColumnListForTheDialog)
{
    TTableCreateHelper mapped;
    mapped.FieldTypes = List({"A=bigint", "B=text"});
    mapped.ColumnNames = List({"ignored"});
    EXPECT_EQ(TDestTableCreator::ColumnList(mapped, "varchar(255)"), mapped.FieldTypes);

    TTableCreateHelper bare;
    bare.ColumnNames = List({"A", "", "a", "A", "Field_2"});
    EXPECT_EQ(TDestTableCreator::ColumnList(bare, "varchar(255)"),
              List({"A=varchar(255)", "Field_2=varchar(255)", "a_2=varchar(255)", "A_3=varchar(255)",
                    "Field_2_2=varchar(255)"}));
}

// For Postgres, ftLargeint maps to bigint, ftWideString to varchar(255) and ftBlob to bytea.
TEST(TableCreateHelper, MapsQueryFieldTypeNames)
{
    TTableCreateHelper helper;
    helper.MapQueryFields(List({"ID=ftLargeint", "NAME=ftWideString", "DATA=ftBlob"}), "Postgres");
    EXPECT_EQ(helper.FieldTypes, List({"ID=bigint", "NAME=varchar(255)", "DATA=bytea"}));
}
