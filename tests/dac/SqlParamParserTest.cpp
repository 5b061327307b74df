/*
 * Tests FindSqlParams and ToPositionalParams on ":name" parameters in PostgreSQL and Oracle SQL.
 * Table cases go through ExpectParams, which turns each reported reference back into its name and
 * the exact text its byte range covers, so a wrong offset shows up as wrong text. Separate tests
 * check raw byte ranges and the rewriting of names to "$n" along with the list of distinct names
 * it returns.
 */
#include "dac/USqlParamParser.h"

#include <gtest/gtest.h>

#include <ostream>

// googletest uses this overload to print a TSqlParamRef in a failed expectation, as "{name at
// pos+len}".
void PrintTo(const TSqlParamRef& p, std::ostream* os)
{
    *os << "{" << p.Name << " at " << p.Pos << "+" << p.Len << "}";
}

namespace {

// One table row: Name labels the case in a failure message and Sql is the text searched.
struct TParamCase {
    const char* Name;
    const char* Sql;
    // Each parameter as its name and the text it occupies.
    std::vector<std::pair<std::string, std::string>> Expected;
};

// Runs every case in one dialect and keeps going after a failure, because it uses EXPECT rather
// than ASSERT.
void ExpectParams(TSqlDialect dialect, const std::vector<TParamCase>& cases)
{
    for (const auto& c : cases) {
        const std::string_view sql = c.Sql;
        const std::vector<TSqlParamRef> found = FindSqlParams(sql, dialect);
        std::vector<std::pair<std::string, std::string>> actual;
        for (const auto& p : found)
            actual.emplace_back(p.Name, std::string(sql.substr(p.Pos, p.Len)));
        EXPECT_EQ(actual, c.Expected) << c.Name;
    }
}

} // namespace

TEST(SqlParamParser, FindsNamesInCode)
{
    // These cases hold in both dialects. A colon after a name character, another colon or a digit
    // opens no parameter. Literals, quoted names and comments hide colons. A quoted name reports
    // its inner text with a doubled quote collapsed. An unclosed quoted name yields nothing. Case
    // is kept as written, and a name that repeats is reported at each use.
    const std::vector<TParamCase> common = {
        {"plain names", "select * from t where a = :a and b=:B_2", {{"a", ":a"}, {"B_2", ":B_2"}}},
        {"at both ends", ":first,:last", {{"first", ":first"}, {"last", ":last"}}},
        {"name characters", "(:a$b#c1) + :_x", {{"a$b#c1", ":a$b#c1"}, {"_x", ":_x"}}},
        {"UTF-8 name", "x = :n\xC3\xA4me and y", {{"n\xC3\xA4me", ":n\xC3\xA4me"}}},
        {"quoted name", "x = :\"My Param\" + 1", {{"My Param", ":\"My Param\""}}},
        {"quoted name with doubled quote", "x = :\"a\"\"b\"", {{"a\"b", ":\"a\"\"b\""}}},
        {"repeated name reported each time", ":a + :A", {{"a", ":a"}, {"A", ":A"}}},
        {"assignment", "begin x := :v; end;", {{"v", ":v"}}},
        {"after a name or colon", "arr[lo:hi], a:b, x:::y", {}},
        {"digits open no name", "arr[1:2], :1", {}},
        {"colon alone", ": a, :", {}},
        {"in literals, names and comments", "select ':a', \":b\", /* :c */ -- :d\n :e", {{"e", ":e"}}},
        {"open quoted name", "x = :\"abc", {}},
    };
    ExpectParams(TSqlDialect::PostgreSQL, common);
    ExpectParams(TSqlDialect::Oracle, common);

    // PostgreSQL-only quoting: "::" casts, backslash escapes in E-strings, dollar-quoted bodies
    // with or without a tag, nested block comments, and "$1" left as an existing positional
    // parameter.
    ExpectParams(TSqlDialect::PostgreSQL, {
                                              {"casts", "x::int, :p::text, ':q'::text", {{"p", ":p"}}},
                                              {"E-string", "select E'\\':a', :b", {{"b", ":b"}}},
                                              {"dollar quotes", "$$ :a $$, $t$ :b $t$ , :c", {{"c", ":c"}}},
                                              {"positional parameter next to a name", "$1 + :a", {{"a", ":a"}}},
                                              {"nested comment", "/* /* */ :a */ :b", {{"b", ":b"}}},
                                          });
    // Oracle-only: a q-quote hides a lone quote and a colon. Backslash does not escape, so 'C:\'
    // closes at its second quote. In ":new.id" the dot ends the name.
    ExpectParams(TSqlDialect::Oracle, {
                                          {"q-quote", "select q'[ ' :a ]', :b from dual", {{"b", ":b"}}},
                                          {"backslash ends no escape", "select 'C:\\', :b from dual", {{"b", ":b"}}},
                                          {"trigger style", "x := :new.id", {{"new", ":new"}}},
                                      });
}

TEST(SqlParamParser, ReportsByteRanges)
{
    // ":id" starts at byte 4 of "a = :id ..." and spans 3 bytes. The quoted :"X" starts at byte 16
    // and its length of 4 includes both quote marks.
    EXPECT_EQ(FindSqlParams("a = :id and b = :\"X\"", TSqlDialect::PostgreSQL),
              (std::vector<TSqlParamRef>{{"id", 4, 3}, {"X", 16, 4}}));
}

TEST(SqlParamParser, ToPositionalNumbersDistinctNames)
{
    // Sql is the input, Expected is the rewritten text, and Names lists the distinct names in
    // order of first use, so index i holds the name behind "$i+1".
    struct Case {
        const char* Sql;
        const char* Expected;
        std::vector<std::string> Names;
    } cases[] = {
        {"select :a, :b, :a", "select $1, $2, $1", {"a", "b"}},
        {"where x = :Id or y = :ID or z = :iD", "where x = $1 or y = $1 or z = $1", {"Id"}},
        {"select :\"My Param\" + :\"my param\" + :my", "select $1 + $1 + $2", {"My Param", "my"}},
        {"select x::int, ':a', $1, :a", "select x::int, ':a', $1, $1", {"a"}},
        {"insert into t values (:b,:a)", "insert into t values ($1,$2)", {"b", "a"}},
        {"select 1", "select 1", {}},
        {"", "", {}},
    };
    for (const auto& c : cases) {
        // The vector starts non-empty so the test can show that ToPositionalParams replaces its
        // contents instead of appending to them.
        std::vector<std::string> names = {"left over"};
        // The cases show that names match without regard to case, for quoted names too, and that
        // the first spelling is the one kept. An existing "$1" and text in literals or casts pass
        // through unchanged.
        EXPECT_EQ(ToPositionalParams(c.Sql, names), c.Expected) << c.Sql;
        EXPECT_EQ(names, c.Names) << c.Sql;
    }
}

// Twelve distinct names have to produce the two-digit "$10" to "$12". ":p1" must also stay
// distinct from ":p10" to ":p12", which start with the same characters.
TEST(SqlParamParser, ToPositionalCountsPastNine)
{
    std::string sql, expected;
    for (int i = 1; i <= 12; ++i) {
        sql += ":p" + std::to_string(i) + ",";
        expected += "$" + std::to_string(i) + ",";
    }
    sql += ":p12";
    expected += "$12";
    std::vector<std::string> names;
    EXPECT_EQ(ToPositionalParams(sql, names), expected);
    // ASSERT stops the test here, so names.back() is never called on an empty vector.
    ASSERT_EQ(names.size(), 12u);
    EXPECT_EQ(names.back(), "p12");
}
