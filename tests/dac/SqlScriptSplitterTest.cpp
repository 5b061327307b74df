/*
 * Tests SplitSqlScript, which cuts a script into trimmed statements, each with the 1-based line it
 * starts on, for PostgreSQL and Oracle. Cases are tables run through ExpectSplits, and the tables
 * named common run in both dialects, so they fix the rules the dialects share. The tests cover
 * what hides a semicolon, Oracle PL/SQL units and the lone "/" line, the dropping of empty or
 * comment-only statements, line counting across CR LF and multi-line literals, and how an unclosed
 * literal at the end is passed on whole.
 */
#include "dac/USqlScriptSplitter.h"

#include <gtest/gtest.h>

#include <ostream>

// Lets googletest print a TSqlStatementText as its line and text when an expectation fails.
void PrintTo(const TSqlStatementText& s, std::ostream* os)
{
    *os << "{line " << s.Line << ": \"" << s.Sql << "\"}";
}

namespace {

using TStatements = std::vector<TSqlStatementText>;

// Script is split as given. Expected is the whole result, compared element by element with text
// and line.
struct TSplitCase {
    const char* Name;
    const char* Script;
    TStatements Expected;
};

// Comparing whole vectors means the count, the text and the line of every statement must all
// match. The case name labels any mismatch.
void ExpectSplits(TSqlDialect dialect, const std::vector<TSplitCase>& cases)
{
    for (const auto& c : cases)
        EXPECT_EQ(SplitSqlScript(c.Script, dialect), c.Expected) << c.Name;
}

} // namespace

TEST(SqlScriptSplitter, SemicolonsInsideLiteralsNamesAndCommentsDoNotEnd)
{
    const std::vector<TSplitCase> common = {
        {"string with doubled quote",
         "select 'a;b''c;' from t; select 2",
         {{"select 'a;b''c;' from t", 1}, {"select 2", 1}}},
        {"quoted name with doubled quote",
         "select \"a;\"\"b\" from t;select 1",
         {{"select \"a;\"\"b\" from t", 1}, {"select 1", 1}}},
        {"line comment", "select 1 -- x; y\n, 2;\nselect 3;", {{"select 1 -- x; y\n, 2", 1}, {"select 3", 3}}},
        {"block comment", "select /* ; */ 1;\nselect 2", {{"select /* ; */ 1", 1}, {"select 2", 2}}},
        {"comment opener inside a string", "select '--', '/*';select 2", {{"select '--', '/*'", 1}, {"select 2", 1}}},
    };
    ExpectSplits(TSqlDialect::PostgreSQL, common);
    ExpectSplits(TSqlDialect::Oracle, common);
}

TEST(SqlScriptSplitter, PostgreSqlQuoting)
{
    // Dollar quotes close only on the same tag, so "$$" and "$x$" inside "$body$" are text. "$"
    // followed by a digit is a parameter and opens no quote, and "$" right after a name character
    // opens nothing. E or e before a quote allows backslash escapes, unless that letter ends a
    // longer name. Plain strings keep backslash as an ordinary character. BEGIN and a lone "/"
    // line have no special meaning in PostgreSQL.
    ExpectSplits(
        TSqlDialect::PostgreSQL,
        {
            {"nested block comment",
             "select /* a /* b; */ c; */ 1; select 2",
             {{"select /* a /* b; */ c; */ 1", 1}, {"select 2", 1}}},
            {"dollar quote without tag",
             "create function f() returns int as $$ begin return 1; end; $$ language plpgsql;\nselect 1;",
             {{"create function f() returns int as $$ begin return 1; end; $$ language plpgsql", 1}, {"select 1", 2}}},
            {"tagged dollar quote holding $$ and another tag",
             "do $body$ begin perform $$;$$; perform $x$;$x$; end $body$;select 2",
             {{"do $body$ begin perform $$;$$; perform $x$;$x$; end $body$", 1}, {"select 2", 1}}},
            {"$1 is a parameter even before $",
             "select $1$ , 2; select $1$",
             {{"select $1$ , 2", 1}, {"select $1$", 1}}},
            {"$ inside a name opens nothing",
             "select x$y$ from t; select 2",
             {{"select x$y$ from t", 1}, {"select 2", 1}}},
            {"E-string with backslash escape",
             "select E'it\\'s; ok'; select 2",
             {{"select E'it\\'s; ok'", 1}, {"select 2", 1}}},
            {"lower-case e-string", "select e'\\';'; select 2", {{"select e'\\';'", 1}, {"select 2", 1}}},
            {"standard string keeps backslash", "select 'C:\\'; select 2", {{"select 'C:\\'", 1}, {"select 2", 1}}},
            {"name ending in e before a quote is no E-string",
             "select name'\\'; select 2",
             {{"select name'\\'", 1}, {"select 2", 1}}},
            {"BEGIN is a plain statement",
             "BEGIN; insert into t values (1); COMMIT;",
             {{"BEGIN", 1}, {"insert into t values (1)", 1}, {"COMMIT", 1}}},
            {"slash line is plain code", "select 4\n/\n2;", {{"select 4\n/\n2", 1}}},
        });
}

TEST(SqlScriptSplitter, BlockCommentsNestOnlyInPostgreSql)
{
    const char* script = "select /* /* */ 1; */ 2;";
    EXPECT_EQ(SplitSqlScript(script, TSqlDialect::PostgreSQL), (TStatements{{"select /* /* */ 1; */ 2", 1}}));
    EXPECT_EQ(SplitSqlScript(script, TSqlDialect::Oracle), (TStatements{{"select /* /* */ 1", 1}, {"*/ 2", 1}}));
}

TEST(SqlScriptSplitter, OracleQuoting)
{
    // An Oracle q-quote closes on the partner of its opening bracket, or on the same character for
    // any other delimiter. That character must be followed by a quote, which is why "]b" does not
    // close it. The nq form behaves the same way. A dollar sign quotes nothing, so "$$;$$" splits
    // at its semicolon.
    ExpectSplits(
        TSqlDialect::Oracle,
        {
            {"q-quote brackets",
             "select q'[it's; ]' from dual; select 2 from dual",
             {{"select q'[it's; ]' from dual", 1}, {"select 2 from dual", 1}}},
            {"q-quote braces", "select Q'{a;'}' x;y", {{"select Q'{a;'}' x", 1}, {"y", 1}}},
            {"q-quote parentheses", "select q'(a;')' x;y", {{"select q'(a;')' x", 1}, {"y", 1}}},
            {"q-quote angle brackets", "select q'<a;'>' x;y", {{"select q'<a;'>' x", 1}, {"y", 1}}},
            {"q-quote same character", "select q'!a;'!' x;y", {{"select q'!a;'!' x", 1}, {"y", 1}}},
            {"q-quote close without quote goes on", "select q'[a]b;]' x;y", {{"select q'[a]b;]' x", 1}, {"y", 1}}},
            {"national q-quote", "select nq'[';]' x;y", {{"select nq'[';]' x", 1}, {"y", 1}}},
            {"backslash is an ordinary character", "select 'C:\\'; select 2", {{"select 'C:\\'", 1}, {"select 2", 1}}},
            {"dollar has no quoting meaning",
             "select a$ from t;select $$;$$",
             {{"select a$ from t", 1}, {"select $$", 1}, {"$$", 1}}},
        });
}

TEST(SqlScriptSplitter, OraclePlSqlBlocksEndAtSlashLine)
{
    // A unit starting with BEGIN, DECLARE or a CREATE of a PL/SQL unit ignores inner semicolons
    // and ends only at a line holding "/" and blanks outside any literal or comment. Its text
    // keeps the final "END;" semicolon. A leading comment is trimmed, so the line is that of the
    // first code. Comments between CREATE, OR and REPLACE still allow the unit to be recognised,
    // and a unit with no closing slash runs to the end of the script.
    ExpectSplits(
        TSqlDialect::Oracle,
        {
            {"anonymous block",
             "BEGIN\n  x := 1;\n  y;\nEND;\n/\nselect 1 from dual;",
             {{"BEGIN\n  x := 1;\n  y;\nEND;", 1}, {"select 1 from dual", 6}}},
            {"declare block, lower case",
             "declare\n  n number;\nbegin\n  null;\nend;\n/\n",
             {{"declare\n  n number;\nbegin\n  null;\nend;", 1}}},
            {"procedure after a comment",
             "-- make it\nCREATE OR REPLACE PROCEDURE p IS\nBEGIN\n  a;\n  b;\nEND p;\n/\nselect 1 from dual;",
             {{"CREATE OR REPLACE PROCEDURE p IS\nBEGIN\n  a;\n  b;\nEND p;", 2}, {"select 1 from dual", 8}}},
            {"comments between the leading words",
             "create /* c */ or replace\n-- x\nprocedure p is begin a; end;\n/",
             {{"create /* c */ or replace\n-- x\nprocedure p is begin a; end;", 1}}},
            {"slash with blanks around it",
             "BEGIN a; END;\n  /  \nselect 2 from dual",
             {{"BEGIN a; END;", 1}, {"select 2 from dual", 3}}},
            {"slash inside a string stays", "BEGIN\n x := '\n/\n';\nEND;\n/", {{"BEGIN\n x := '\n/\n';\nEND;", 1}}},
            {"slash inside a comment stays", "BEGIN\n/*\n/\n*/ a;\nEND;\n/", {{"BEGIN\n/*\n/\n*/ a;\nEND;", 1}}},
            {"slash sharing its line is division", "BEGIN x := 4\n/ 2; END;\n/", {{"BEGIN x := 4\n/ 2; END;", 1}}},
            {"block without closing slash is kept",
             "select 1 from dual;\nBEGIN a; END;",
             {{"select 1 from dual", 1}, {"BEGIN a; END;", 2}}},
        });
}

TEST(SqlScriptSplitter, OracleUnitsThatArePlSql)
{
    // Each header is followed by a body holding ";" and a "/" line.
    for (const char* header :
         {"CREATE FUNCTION f", "CREATE OR REPLACE FUNCTION f", "create procedure p", "CREATE PACKAGE k",
          "CREATE OR REPLACE PACKAGE BODY k", "CREATE OR REPLACE EDITIONABLE PACKAGE BODY k",
          "CREATE NONEDITIONABLE TRIGGER t", "CREATE OR REPLACE TRIGGER t", "CREATE TYPE o",
          "CREATE OR REPLACE TYPE BODY o", "CREATE LIBRARY l"}) {
        const std::string body = std::string(header) + " IS a; b; END;";
        // The slash line itself belongs to neither statement.
        EXPECT_EQ(SplitSqlScript(body + "\n/\nselect 1 from dual;", TSqlDialect::Oracle),
                  (TStatements{{body, 1}, {"select 1 from dual", 3}}))
            << header;
    }
    // Other CREATE statements end at ";" as usual.
    for (const char* header :
         {"CREATE TABLE t (a int)", "CREATE OR REPLACE VIEW v AS select 1 from dual",
          "CREATE OR REPLACE EDITIONING VIEW v AS select 1 from dual", "CREATE INDEX begin_ix ON t (a)", "BEGINNING"}) {
        // Table, view and index statements end at their first ";". "begin_ix" and "BEGINNING" do
        // not count as BEGIN, so only the whole word opens a block.
        EXPECT_EQ(SplitSqlScript(std::string(header) + ";\nselect 1 from dual;", TSqlDialect::Oracle),
                  (TStatements{{header, 1}, {"select 1 from dual", 2}}))
            << header;
    }
}

TEST(SqlScriptSplitter, OracleSlashLineEndsPlainStatement)
{
    // In Oracle a lone "/" line also ends a statement without a semicolon. After a semicolon it
    // adds no empty statement. A slash that shares its line with other text is division.
    ExpectSplits(
        TSqlDialect::Oracle,
        {
            {"no semicolons",
             "select 1 from dual\n/\nselect 2 from dual\n  /  \n",
             {{"select 1 from dual", 1}, {"select 2 from dual", 3}}},
            {"slash after semicolon runs nothing more", "select 1 from dual;\n/\n", {{"select 1 from dual", 1}}},
            {"slash within the line is division", "select 4\n/ 2 from dual;", {{"select 4\n/ 2 from dual", 1}}},
            {"slash ending a line is division", "select 4 /\n2 from dual;", {{"select 4 /\n2 from dual", 1}}},
        });
}

TEST(SqlScriptSplitter, TrimmingEmptyStatementsAndLineNumbers)
{
    const std::vector<TSplitCase> common = {
        {"last statement without semicolon", "select 1;\nselect 2", {{"select 1", 1}, {"select 2", 2}}},
        {"empty statements dropped", ";;  ; -- c\n ; /* x */ ;select 1;;", {{"select 1", 2}}},
        {"comments only", "-- a\n/* b */\n", {}},
        {"blank script", " \n\t\r\n", {}},
        {"empty script", "", {}},
        {"leading blank lines and comments",
         "\n\n-- header\nselect 1;\n\n  select\n 2;",
         {{"select 1", 4}, {"select\n 2", 6}}},
        {"comment after the last code is dropped", "select 1 -- done\n", {{"select 1", 1}}},
        {"comment before the semicolon is dropped", "select 1 -- done\n;", {{"select 1", 1}}},
        {"a statement starting on the line of the previous one",
         "select 1; select\n2;\nselect 3",
         {{"select 1", 1}, {"select\n2", 1}, {"select 3", 3}}},
        {"line breaks inside a literal count",
         "select 'a\nb\nc';\nselect 2",
         {{"select 'a\nb\nc'", 1}, {"select 2", 4}}},
        {"CR LF",
         "select 1;\r\nselect\r\n 2;\r\n\r\nselect 3\r\n",
         {{"select 1", 1}, {"select\r\n 2", 2}, {"select 3", 5}}},
    };
    ExpectSplits(TSqlDialect::PostgreSQL, common);
    ExpectSplits(TSqlDialect::Oracle, common);

    EXPECT_EQ(SplitSqlScript("select 1 from dual;\r\nBEGIN\r\n  null;\r\nEND;\r\n/\r\nselect 2 from dual\r\n",
                             TSqlDialect::Oracle),
              (TStatements{{"select 1 from dual", 1}, {"BEGIN\r\n  null;\r\nEND;", 2}, {"select 2 from dual", 6}}));
}

TEST(SqlScriptSplitter, OpenLiteralAtTheEndIsPassedOn)
{
    // An unclosed string, quoted name or block comment takes in the rest of the script. That rest
    // is passed on as one statement with its trailing text untrimmed, and a comment-only remainder
    // is kept rather than dropped.
    const std::vector<TSplitCase> common = {
        {"string", "select 1; select 'abc; def", {{"select 1", 1}, {"select 'abc; def", 1}}},
        {"quoted name", "select 1; select \"a;\nb", {{"select 1", 1}, {"select \"a;\nb", 1}}},
        {"block comment", "select 1; select 2 /* x; y\n", {{"select 1", 1}, {"select 2 /* x; y\n", 1}}},
        {"comment alone", "select 1;\n/* x; y", {{"select 1", 1}, {"/* x; y", 2}}},
    };
    ExpectSplits(TSqlDialect::PostgreSQL, common);
    ExpectSplits(TSqlDialect::Oracle, common);

    // In PostgreSQL an open dollar quote or a still-nested comment keeps the final ";" inside the
    // passed-on text. In E'a\', the "\'" is escaped, so the string and the statement run to the
    // end.
    ExpectSplits(TSqlDialect::PostgreSQL,
                 {
                     {"dollar quote", "do $$ begin; end;", {{"do $$ begin; end;", 1}}},
                     {"nested comment still open", "select /* /* */ 1;", {{"select /* /* */ 1;", 1}}},
                     {"E-string ending in backslash", "select E'a\\'; select 2", {{"select E'a\\'; select 2", 1}}},
                 });
    // An Oracle q-quote without its closing delimiter stays open, even when the text stops right
    // after "q'".
    ExpectSplits(TSqlDialect::Oracle, {
                                          {"q-quote", "select q'[a'; select 2", {{"select q'[a'; select 2", 1}}},
                                          {"q-quote cut after its quote", "select q'", {{"select q'", 1}}},
                                      });
}
