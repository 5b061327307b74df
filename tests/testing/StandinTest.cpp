// The Oracle stand-in (testing/standin) as Oracle client code sees it:
// catalogue queries written the Oracle way must answer as Oracle would, and
// the sample data must keep the traps later tests rely on.

#include <libpq-fe.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "support/ScratchSchema.h"
#include "support/TestEnv.h"

namespace {

using PgConn = std::unique_ptr<PGconn, decltype(&PQfinish)>;
using PgResult = std::unique_ptr<PGresult, decltype(&PQclear)>;
using Value = std::optional<std::string>; // empty = SQL NULL
using Row = std::vector<Value>;
using Rows = std::vector<Row>;

// Stands for SQL NULL inside expected rows, next to plain string values.
constexpr std::nullopt_t kNull = std::nullopt;

// Result of one statement. On failure ok is false, error holds the server's message and rows stays
// empty. On success rows holds every row, each cell as text or as empty for NULL.
struct Answer {
    bool ok = false;
    std::string error;
    Rows rows;
};

// Runs sql with params bound to $1, $2, … in order. With no params, the statement runs with no
// bound values.
Answer Query(PGconn* conn, const std::string& sql, const std::vector<std::string>& params = {})
{
    // values holds c_str() pointers into params, which stay valid because params outlives the
    // PQexecParams call.
    std::vector<const char*> values;
    values.reserve(params.size());
    for (const auto& p : params)
        values.push_back(p.c_str());
    // nullptr types let the server infer each parameter's type; nullptr lengths and formats send
    // text values; the trailing 0 asks for text results.
    PgResult res(
        PQexecParams(conn, sql.c_str(), static_cast<int>(values.size()), nullptr, values.data(), nullptr, nullptr, 0),
        &PQclear);
    Answer a;
    const ExecStatusType status = PQresultStatus(res.get());
    // Statements that return no rows (COMMAND_OK) also succeed, with rows left empty.
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
        a.error = PQresultErrorMessage(res.get());
        return a;
    }
    a.ok = true;
    for (int r = 0; r < PQntuples(res.get()); ++r) {
        Row row;
        for (int c = 0; c < PQnfields(res.get()); ++c) {
            // PQgetvalue gives an empty string for NULL, so only PQgetisnull tells NULL from '',
            // as the Empty Strings sample row needs.
            if (PQgetisnull(res.get(), r, c)) {
                row.emplace_back(kNull);
            } else {
                row.emplace_back(PQgetvalue(res.get(), r, c));
            }
        }
        a.rows.push_back(std::move(row));
    }
    return a;
}

// Renders rows for failure messages, one indented line per row with " | " between cells and NULL
// for null. For example, {{"1", NULL}} becomes "  1 | NULL". An empty result prints "  (no rows)"
// so that it stays visible.
std::string Show(const Rows& rows)
{
    std::string out;
    for (const auto& row : rows) {
        out += "  ";
        for (std::size_t i = 0; i < row.size(); ++i) {
            out += (i ? " | " : "") + row[i].value_or("NULL");
        }
        out += "\n";
    }
    return out.empty() ? "  (no rows)\n" : out;
}

class StandinTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The macro's server variable lives only in SetUp; the fixture keeps just the connection.
        TABRELAY_REQUIRE_ORA_STANDIN(ora);
        conn_.reset(PQconnectdb(testenv::PgConnInfo(ora).c_str()));
        ASSERT_EQ(PQstatus(conn_.get()), CONNECTION_OK) << PQerrorMessage(conn_.get());
    }

    // Starts null with PQfinish as its deleter. unique_ptr calls no deleter while it is null, so a
    // skipped SetUp leaves nothing to finish.
    PgConn conn_{nullptr, &PQfinish};
};

// kExact compares the whole result, order and row count included. kContains only requires each
// expected row to appear somewhere, for catalogues that may list more than the sample's rows.
enum class Match { kExact, kContains };

// One parameterized query. name becomes the gtest parameter name through CaseName, params bind to
// $1…, and expected uses kNull for NULL cells.
struct QueryCase {
    const char* name;
    const char* sql;
    std::vector<std::string> params;
    Rows expected;
    Match match = Match::kExact;
};

// Failure lines name the case instead of dumping its bytes.
void PrintTo(const QueryCase& c, std::ostream* os)
{
    *os << c.name;
}

// Each parameter runs as its own test, with a fresh connection from StandinTest's SetUp.
class StandinQueryTest : public StandinTest, public ::testing::WithParamInterface<QueryCase> {};

TEST_P(StandinQueryTest, Answers)
{
    const QueryCase& c = GetParam();
    const Answer a = Query(conn_.get(), c.sql, c.params);
    // A server error fails the case with its message before any rows are compared.
    ASSERT_TRUE(a.ok) << a.error;
    // Rows must match in order, so an exact case with several rows needs an ORDER BY to be stable.
    if (c.match == Match::kExact) {
        EXPECT_EQ(a.rows, c.expected) << "got:\n" << Show(a.rows) << "expected:\n" << Show(c.expected);
    } else {
        // Each expected row is searched for on its own: extra result rows are allowed, and the
        // same result row can satisfy duplicate expected rows.
        for (const auto& row : c.expected) {
            EXPECT_NE(std::find(a.rows.begin(), a.rows.end(), row), a.rows.end()) << "missing row:\n"
                                                                                  << Show({row}) << "got:\n"
                                                                                  << Show(a.rows);
        }
    }
}

// gtest requires parameter names to be unique and made of letters, digits and underscores, so
// every case name must be too.
std::string CaseName(const ::testing::TestParamInfo<QueryCase>& info)
{
    return info.param.name;
}

// Oracle catalogue queries, in the spelling Oracle client code uses.
const QueryCase kCatalogueCases[] = {
    {"CurrentSchemaIsTheSampleSchema",
     "select SYS_CONTEXT('USERENV','CURRENT_SCHEMA') CURRENT_SCHEMA from dual",
     {},
     {{"TR_SAMPLE"}}},
    {"SysContextOtherParameters",
     "select sys_context('userenv', 'session_user') = session_user,"
     "       SYS_CONTEXT('USERENV', 'CURRENT_USER') = current_user,"
     "       SYS_CONTEXT('MY_APP_CTX', 'ANYTHING') is null,"
     "       SYS_CONTEXT('USERENV', 'CURRENT_SCHEMA', 3) from dual",
     {},
     {{"t", "t", "t", "TR_"}}},
    // Unqualified Oracle type names must be orafce's, not pg_catalog's.
    {"OracleTypesResolveFirst",
     "select 'date'::regtype = 'oracle.date'::regtype, 'varchar2'::regtype::text from dual",
     {},
     {{"t", "varchar2"}}},
    {"UsersListSampleSchemasAndPublic",
     "select username from sys.all_users  union all  select 'PUBLIC' username from dual  order by 1",
     {},
     {{"PUBLIC"}, {"TR_OTHER"}, {"TR_SAMPLE"}},
     Match::kContains},
    {"UsersOmitSystemAndExtensionSchemas",
     "select count(*) from all_users where username in ('public', 'sys', 'oracle', 'pg_catalog',"
     " 'information_schema', 'pg_toast', 'dbms_output', 'plvstr', 'utl_file')",
     {},
     {{"0"}}},
    {"TabColumnsOfCustomers",
     "SELECT COLUMN_NAME,DATA_TYPE,CHAR_LENGTH,DATA_PRECISION,DATA_SCALE, NULLABLE, DATA_DEFAULT "
     "FROM ALL_TAB_COLUMNS WHERE TABLE_NAME=$1 and OWNER=$2 order by COLUMN_ID",
     {"CUSTOMERS", "TR_SAMPLE"},
     {{"CUSTOMER_ID", "NUMBER", "0", "10", "0", "N", kNull},
      {"NAME", "VARCHAR2", "100", kNull, kNull, "N", kNull},
      {"CITY", "NVARCHAR2", "40", kNull, kNull, "Y", kNull},
      {"EMAIL", "VARCHAR2", "200", kNull, kNull, "Y", kNull},
      {"STATUS", "CHAR", "1", kNull, kNull, "N", "'A'"},
      {"BALANCE", "NUMBER", "0", kNull, kNull, "Y", kNull},
      {"CREATED", "DATE", "0", kNull, kNull, "N", "sysdate"},
      {"NOTES", "CLOB", "0", kNull, kNull, "Y", kNull}}},
    // One row per mapped type; the table in catalogue.sql lists the rules.
    {"TabColumnsTypeMapping",
     "SELECT TABLE_NAME, COLUMN_NAME, DATA_TYPE, DATA_LENGTH, DATA_PRECISION, DATA_SCALE,"
     "       CHAR_LENGTH, CHAR_USED FROM ALL_TAB_COLUMNS"
     " WHERE OWNER = 'TR_SAMPLE' AND TABLE_NAME IN ('BINARIES', 'DATES', 'DOCUMENTS', 'NUMBERS')"
     "   AND COLUMN_NAME NOT IN ('ID', 'DOC_ID') ORDER BY TABLE_NAME, COLUMN_ID",
     {},
     {{"BINARIES", "DATA", "BLOB", "4000", kNull, kNull, "0", kNull},
      {"BINARIES", "GUID", "RAW", "16", kNull, kNull, "0", kNull},
      {"DATES", "D", "DATE", "7", kNull, kNull, "0", kNull},
      {"DATES", "TS", "TIMESTAMP(6)", "11", kNull, "6", "0", kNull},
      {"DATES", "TS3", "TIMESTAMP(3)", "11", kNull, "3", "0", kNull},
      {"DATES", "TSTZ", "TIMESTAMP(6) WITH TIME ZONE", "13", kNull, "6", "0", kNull},
      {"DATES", "YM", "INTERVAL YEAR(2) TO MONTH", "5", "2", "0", "0", kNull},
      {"DATES", "DS", "INTERVAL DAY(2) TO SECOND(3)", "11", "2", "3", "0", kNull},
      {"DOCUMENTS", "TITLE", "NVARCHAR2", "400", kNull, kNull, "200", "C"},
      {"DOCUMENTS", "BODY", "CLOB", "4000", kNull, kNull, "0", kNull},
      {"DOCUMENTS", "LEGACY", "LONG", "0", kNull, kNull, "0", kNull},
      {"NUMBERS", "N_ANY", "NUMBER", "22", kNull, kNull, "0", kNull},
      {"NUMBERS", "N_38", "NUMBER", "22", "38", "0", "0", kNull},
      {"NUMBERS", "N_12_2", "NUMBER", "22", "12", "2", "0", kNull},
      {"NUMBERS", "N_INT", "NUMBER", "22", kNull, "0", "0", kNull},
      {"NUMBERS", "N_NEG_SCALE", "NUMBER", "22", "5", "-2", "0", kNull},
      {"NUMBERS", "F_DOUBLE", "BINARY_DOUBLE", "8", kNull, kNull, "0", kNull},
      {"NUMBERS", "F_FLOAT", "BINARY_FLOAT", "4", kNull, kNull, "0", kNull}}},
    {"TabColumnsVarchar2IsBytesCharIsCharacters",
     "select column_name, data_length, char_length, char_used from user_tab_columns"
     " where table_name = 'CUSTOMERS' and column_name in ('NAME', 'STATUS') order by column_id",
     {},
     {{"NAME", "100", "100", "B"}, {"STATUS", "4", "1", "C"}}},
    {"TabColumnsWithBlankInNames",
     "select column_name, column_id from all_tab_columns where owner = $1 and table_name = $2"
     " order by column_id",
     {"TR_SAMPLE", "Order Lines"},
     {{"ORDER_ID", "1"}, {"Line No", "2"}, {"PRODUCT", "3"}, {"QUANTITY", "4"}, {"UNIT_PRICE", "5"}, {"COMMENT", "6"}}},
    // TR_OTHER has its own CUSTOMERS: the owner must separate them.
    {"TabColumnsOfOtherOwner",
     "select column_name from all_tab_columns where owner = $1 and table_name = $2 order by column_id",
     {"TR_OTHER", "CUSTOMERS"},
     {{"ID"}, {"LABEL"}}},
    // orafce has its own oracle.user_tab_columns over all schemas; ours must win.
    {"UserTabColumnsAreTheCurrentSchemasOnly",
     "select count(*), min(column_id), max(column_id) from user_tab_columns"
     " where table_name = 'CUSTOMERS'",
     {},
     {{"8", "1", "8"}}},
    {"UserIndexesWithColumns",
     "select i.index_name, i.uniqueness, i.index_type, c.column_name, c.column_position, c.descend"
     "  from user_indexes i join user_ind_columns c on c.index_name = i.index_name"
     " where i.table_name = $1 order by i.index_name, c.column_position",
     {"CUSTOMERS"},
     {{"CUSTOMERS_CITY_NAME_IX", "NONUNIQUE", "NORMAL", "CITY", "1", "ASC"},
      {"CUSTOMERS_CITY_NAME_IX", "NONUNIQUE", "NORMAL", "NAME", "2", "DESC"},
      {"CUSTOMERS_EMAIL_UK", "UNIQUE", "NORMAL", "EMAIL", "1", "ASC"},
      {"CUSTOMERS_NAME_UPPER_IX", "NONUNIQUE", "FUNCTION-BASED NORMAL", "SYS_NC00009$", "1", "ASC"},
      {"CUSTOMERS_PK", "UNIQUE", "NORMAL", "CUSTOMER_ID", "1", "ASC"}}},
    {"AllIndexesWithColumnsByOwner",
     "select i.index_name, i.uniqueness, c.column_name, c.column_position"
     "  from all_indexes i join all_ind_columns c"
     "    on c.index_owner = i.owner and c.index_name = i.index_name"
     " where i.table_owner = $1 and i.table_name = $2 order by 1, 4",
     {"TR_SAMPLE", "Order Lines"},
     {{"ORDER_LINES_PK", "UNIQUE", "ORDER_ID", "1"}, {"ORDER_LINES_PK", "UNIQUE", "Line No", "2"}}},
    {"PrimaryKeyColumns",
     "select cc.column_name, cc.position from all_constraints c join all_cons_columns cc"
     "    on cc.owner = c.owner and cc.constraint_name = c.constraint_name"
     " where c.constraint_type = 'P' and c.owner = $1 and c.table_name = $2 order by cc.position",
     {"TR_SAMPLE", "Order Lines"},
     {{"ORDER_ID", "1"}, {"Line No", "2"}}},
    // CUSTOMERS_PK exists in both sample schemas.
    {"PrimaryKeyOfOtherOwner",
     "select c.table_name, cc.column_name from all_constraints c join all_cons_columns cc"
     "    on cc.owner = c.owner and cc.constraint_name = c.constraint_name"
     " where c.constraint_type = 'P' and c.owner = $1 and c.constraint_name = 'CUSTOMERS_PK'",
     {"TR_OTHER"},
     {{"CUSTOMERS", "ID"}}},
    {"ForeignKeys",
     "select c.table_name, c.constraint_name, c.r_owner, c.r_constraint_name, c.delete_rule,"
     "       cc.column_name, cc.position"
     "  from all_constraints c join all_cons_columns cc"
     "    on cc.owner = c.owner and cc.constraint_name = c.constraint_name"
     " where c.constraint_type = 'R' and c.owner = 'TR_SAMPLE' order by 1, 2, 7",
     {},
     {{"ORDERS", "ORDERS_CUSTOMER_FK", "TR_SAMPLE", "CUSTOMERS_PK", "NO ACTION", "CUSTOMER_ID", "1"},
      {"Order Lines", "ORDER_LINES_ORDER_FK", "TR_SAMPLE", "ORDERS_PK", "CASCADE", "ORDER_ID", "1"}}},
    // As in Oracle, NOT NULL columns are generated check constraints, but a
    // primary-key column has none.
    {"ConstraintKindsOfCustomers",
     "select constraint_type, generated,"
     "       case when generated = 'USER NAME' then constraint_name else search_condition end,"
     "       index_name from user_constraints where table_name = 'CUSTOMERS' order by 1, 3",
     {},
     {{"C", "GENERATED NAME", "\"CREATED\" IS NOT NULL", kNull},
      {"C", "GENERATED NAME", "\"NAME\" IS NOT NULL", kNull},
      {"C", "GENERATED NAME", "\"STATUS\" IS NOT NULL", kNull},
      {"C", "USER NAME", "CUSTOMERS_STATUS_CK", kNull},
      {"P", "USER NAME", "CUSTOMERS_PK", "CUSTOMERS_PK"},
      {"U", "USER NAME", "CUSTOMERS_EMAIL_UK", "CUSTOMERS_EMAIL_UK"}}},
    {"CheckConstraintColumnsHaveNoPosition",
     "select column_name, position from user_cons_columns"
     " where constraint_name = 'CUSTOMERS_STATUS_CK'",
     {},
     {{"STATUS", kNull}}},
    {"TablesAndViewsAreApart",
     "select 'TABLE', table_name from all_tables where owner = 'TR_SAMPLE'"
     "   and table_name in ('CUSTOMERS', 'Order Lines', 'EMPTY_ROWS', 'CUSTOMER_ORDERS')"
     " union all "
     "select 'VIEW', view_name from all_views where owner = 'TR_SAMPLE'"
     "   and view_name in ('CUSTOMERS', 'CUSTOMER_ORDERS') order by 1, 2",
     {},
     {{"TABLE", "CUSTOMERS"}, {"TABLE", "EMPTY_ROWS"}, {"TABLE", "Order Lines"}, {"VIEW", "CUSTOMER_ORDERS"}}},
    {"UserTablesListTheSampleTables",
     "select table_name from user_tables",
     {},
     {{"BINARIES"},
      {"CUSTOMERS"},
      {"DATES"},
      {"DOCUMENTS"},
      {"EMPTY_ROWS"},
      {"EVENTS"},
      {"NUMBERS"},
      {"ORDERS"},
      {"Order Lines"}},
     Match::kContains},
    {"TablesCarryRowCounts",
     "select table_name, num_rows from all_tables where owner = 'TR_SAMPLE'"
     "   and table_name in ('EVENTS', 'EMPTY_ROWS') order by 1",
     {},
     {{"EMPTY_ROWS", "0"}, {"EVENTS", "5000"}}},
    {"ViewText",
     "select text_length = length(text), text like '%\"ORDERS\"%' from user_views"
     " where view_name = 'CUSTOMER_ORDERS'",
     {},
     {{"t", "t"}}},
};

// Each catalogue case runs as Catalogue/StandinQueryTest.Answers/<case name>.
INSTANTIATE_TEST_SUITE_P(Catalogue, StandinQueryTest, ::testing::ValuesIn(kCatalogueCases), CaseName);

// The traps the sample data promises (see the header of sample.sql).
const QueryCase kSampleCases[] = {
    {"TextWithNonAsciiEmptyAndNull",
     "select \"CUSTOMER_ID\", \"NAME\", \"CITY\", \"EMAIL\" is null, \"EMAIL\" from \"CUSTOMERS\""
     " where \"CUSTOMER_ID\" <= 4 order by 1",
     {},
     {{"1", "Anna Müller", "München", "f", "anna@example.com"},
      {"2", "山田 太郎", "東京", "f", "taro@example.jp"},
      {"3", "Emoji 🙂 Fan", kNull, "t", kNull},
      {"4", "Empty Strings", "", "f", ""}}},
    {"NumbersBeyondDoubleAndInt64",
     "select \"ID\", \"N_ANY\", \"N_38\" from \"NUMBERS\" where \"ID\" in (2, 3, 5) order by 1",
     {},
     {{"2", "3.14159265358979323846264338327950288", "12345678901234567890123456789012345678"},
      {"3", "-0.000000000123", "-99999999999999999999999999999999999999"},
      {"5", "1" + std::string(125, '0'), "9223372036854775808"}}},
    // Compared in UTC: the session's TimeZone decides the offset shown.
    {"DatesOutsideTheUsualRange",
     "select \"ID\", \"D\"::timestamp::text, \"TS\"::text,"
     "       to_char(\"TSTZ\" at time zone 'UTC', 'YYYY-MM-DD HH24:MI:SS.US')"
     "  from \"DATES\" where \"ID\" in (1, 2, 3, 5, 6) order by 1",
     {},
     {{"1", "0001-01-01 00:00:00", "0001-01-01 00:00:00.000001", "0001-01-01 12:00:00.000000"},
      {"2", "1899-12-31 23:59:59", "1899-12-31 23:59:59.999999", "1900-01-01 03:29:59.500000"},
      {"3", "1970-01-01 00:00:00", "1969-12-31 23:59:59.000001", "1970-01-01 00:00:00.000000"},
      {"5", "2038-01-19 03:14:08", "2038-01-19 03:14:07.999999", "2038-01-19 11:14:08.000000"},
      {"6", "9999-12-31 23:59:59", "9999-12-31 23:59:59.999999", "9999-12-31 23:59:59.999999"}}},
    {"BlobsWithZeroBytesEmptyAndNull",
     "select \"ID\", octet_length(\"DATA\"), encode(substr(\"DATA\", 1, 2), 'hex'),"
     "       encode(substr(\"DATA\", 255, 2), 'hex'), encode(\"GUID\", 'hex')"
     "  from \"BINARIES\" order by 1",
     {},
     {{"1", "256", "0001", "feff", "00112233445566778899aabbccddee00"},
      {"2", "1048576", "00ff", "7f80", "ffffffffffffffffffffffffffffffff"},
      {"3", "0", "", "", "00000000000000000000000000000000"},
      {"4", kNull, kNull, kNull, kNull}}},
    {"ClobOfSeveralMegabytes",
     "select \"DOC_ID\", octet_length(\"BODY\") > 4000000, octet_length(\"BODY\") > length(\"BODY\")"
     "  from \"DOCUMENTS\" where \"DOC_ID\" in (1, 2, 3) order by 1",
     {},
     {{"1", "t", "t"}, {"2", "f", "f"}, {"3", kNull, kNull}}},
    {"StreamingTableCounts",
     "select count(*), count(\"PAYLOAD\"), count(*) filter (where \"PAYLOAD\" = ''),"
     "       count(\"AMOUNT\"), min(\"EVENT_ID\"), max(\"EVENT_ID\") from \"EVENTS\"",
     {},
     {{"5000", "4286", "390", "4000", "1", "5000"}}},
};

// The same test over the sample-data cases, under the prefix Sample.
INSTANTIATE_TEST_SUITE_P(Sample, StandinQueryTest, ::testing::ValuesIn(kSampleCases), CaseName);

// An unknown USERENV parameter must raise an error. An unknown context such as MY_APP_CTX, by
// contrast, answers NULL in SysContextOtherParameters.
TEST_F(StandinTest, UnknownUserenvParameterIsAnError)
{
    const Answer a = Query(conn_.get(), "select sys_context('USERENV', 'NO_SUCH_THING') from dual");
    // The check is on the error text, so any failure other than the invalid-parameter one still
    // fails the test.
    ASSERT_FALSE(a.ok);
    EXPECT_NE(a.error.find("invalid USERENV parameter"), std::string::npos) << a.error;
}

// Into a schema of the test's own: tests count the tables of the sample schema.
TEST_F(StandinTest, BenchTableGeneratorMakesRowsOfOracleTypes)
{
    // Upper-case letters give the scratch schema the test's name in Oracle owner style, here
    // STANDINTEST_BENCHTABLEGENERATORMAKESROWSOFORACLETYPES (53 bytes, so not cut). The schema is
    // dropped when owner goes out of scope at the end of the test.
    TScratchSchema owner(TScratchSchema::TLetters::Upper);
    owner.Create(*testenv::OraStandinFromEnv());
    // make_bench_table receives the row count and the owning schema, and answers with the number
    // of rows it made.
    const Answer made = Query(conn_.get(), "select make_bench_table(1000, $1)", {owner.Name()});
    ASSERT_TRUE(made.ok) << made.error;
    EXPECT_EQ(made.rows, (Rows{{"1000"}}));

    // Filtering by owner limits the rows to the scratch schema's BENCH_ROWS, never a table of the
    // same name elsewhere.
    const Answer cols = Query(conn_.get(),
                              "select column_name, data_type, nullable from all_tab_columns"
                              " where owner = $1 and table_name = 'BENCH_ROWS' order by column_id",
                              {owner.Name()});
    ASSERT_TRUE(cols.ok) << cols.error;
    // Column order follows column_id; only ID is NOT NULL, so its NULLABLE is "N".
    EXPECT_EQ(cols.rows, (Rows{{"ID", "NUMBER", "N"},
                               {"AMOUNT", "NUMBER", "Y"},
                               {"NAME", "VARCHAR2", "Y"},
                               {"DAY", "DATE", "Y"},
                               {"STAMP", "TIMESTAMP(6)", "Y"},
                               {"NOTE", "VARCHAR2", "Y"}}))
        << Show(cols.rows);

    // Quoted() double-quotes the schema name and BENCH_ROWS is quoted too, so both keep their
    // upper-case spelling instead of being folded to lower case by PostgreSQL.
    const Answer counts = Query(conn_.get(), "select count(*), count(\"NOTE\"), count(distinct \"ID\")  from " +
                                                 owner.Quoted() + ".\"BENCH_ROWS\"");
    ASSERT_TRUE(counts.ok) << counts.error;
    // All 1000 IDs are distinct, and NOTE is null in 1000 - 667 = 333 rows.
    EXPECT_EQ(counts.rows, (Rows{{"1000", "667", "1000"}}));
}

} // namespace
