/*
 * Checks TSqlCreator, which turns a TTableStruct describing a PostgreSQL table into statement
 * text. That text is an insert, update or upsert chosen by import mode, along with parameter
 * names, date conversion calls, and the literals that replace parameters when rows are written to
 * an SQL file. Fixture fills a structure, hands its address to a creator, and Row imitates the
 * SQL-file writer by taking GetSql once and substituting each value in column order. Prepare
 * derives the per-column state that ValueExprs, ParamNames and the number and date parsers read,
 * and calling Prepare again starts that state over.
 */
#include "values/ValuesTestSettings.h"

#include "engine/USqlCreator.h"
#include "engine/UTableStruct.h"
#include "util/UExceptions.h"
#include "util/UStrUtils.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using enum TFieldType;

namespace {

struct Col {
    std::string Name;
    // Left as ftUnknown, the column gets no entry in FieldTypes, as in a structure built for an
    // SQL file.
    TFieldType Type = ftUnknown; // ftUnknown: no type in the structure
    std::string Format = {};     // date format, none when empty
};

// A PostgreSQL destination "public"."orders" with the given columns.
struct Fixture {
    TTableStruct Struct;
    // The creator keeps Struct's address, so edits a test makes to Struct after construction,
    // before GetSql or Prepare, still reach it.
    TSqlCreator Creator{DotSettings()};

    explicit Fixture(const std::vector<Col>& cols, const std::string& mode = "Append", const std::string& key = "",
                     const std::string& schema = "public")
    {
        Struct.SetDBType("Postgres");
        Struct.SchemaName = schema;
        Struct.TableName = "orders";
        Struct.ImportMode = mode;
        Struct.UpdateKey = key;
        for (const Col& c : cols) {
            Struct.FieldNames.Add(c.Name);
            if (c.Type != ftUnknown)
                Struct.FieldTypes[c.Name] = c.Type;
            if (!c.Format.empty())
                Struct.DateFormats.SetValue(c.Name, c.Format);
        }
        Creator.SetTableStruct(&Struct);
    }

    // What the SQL-file writer does with one row.
    std::string Row(const std::vector<std::string>& values)
    {
        // Each value replaces the placeholder of column i in turn, working on the text the
        // previous substitution left.
        std::string sql = Creator.GetSql();
        for (int i = 0; i < static_cast<int>(values.size()); ++i)
            sql = Creator.SubstituteLiteral(sql, i, values[static_cast<std::size_t>(i)]);
        return sql;
    }
};

const std::vector<Col> Orders = {
    {"id", ftInteger},
    {"Order Date", ftDateTime, "yyyy-mm-dd hh24:mi:ss"},
    {"name", ftString},
};

// The parameter takes the column name with its blank turned into _ plus a _0 suffix, and the
// format goes in upper case.
const std::string OrderDateExpr = "to_timestamp(:p_Order_Date_0,'YYYY-MM-DD HH24:MI:SS')";

} // namespace

// Modes compare without regard to case, and any mode other than update or upsert, the empty one
// included, yields the insert. Update and upsert find the key column without case as well, and
// move it from the set part to the where part.
TEST(SqlCreator, StatementOfEachImportMode)
{
    const std::string insert = "insert into \"public\".\"orders\" (\"id\",\"Order Date\",\"name\") \r\n"
                               "  values (:p_id_0," +
                               OrderDateExpr + ",:p_name_0) ";
    const std::string update = "update \"public\".\"orders\" set \"Order Date\"=" + OrderDateExpr +
                               ",\"name\"=:p_name_0\r\nwhere \"id\"=:p_id_0 ";
    const std::string upsert = "WITH upsert AS (UPDATE \"public\".\"orders\" SET \"Order Date\"=" + OrderDateExpr +
                               ",\"name\"=:p_name_0 WHERE \"id\"=:p_id_0 RETURNING *)\r\n"
                               "INSERT INTO \"public\".\"orders\" (\"id\",\"Order Date\",\"name\") SELECT :p_id_0," +
                               OrderDateExpr + ",:p_name_0 WHERE NOT EXISTS (SELECT * FROM upsert)";
    struct Case {
        std::string mode, key, expected;
    } cases[] = {
        {"Append", "", insert},
        {"Replace", "", insert},
        {"", "", insert}, // never anything but a plain insert
        {"Something", "", insert},
        {"Update", "id", update},
        {"UPDATE", "ID", update},
        // The key moves to the where part wherever it stands.
        {"update", "name",
         "update \"public\".\"orders\" set \"id\"=:p_id_0,\"Order Date\"=" + OrderDateExpr +
             "\r\nwhere \"name\"=:p_name_0 "},
        {"Upsert", "id", upsert},
        {"upsert", "Id", upsert},
    };
    for (const auto& c : cases) {
        Fixture f(Orders, c.mode, c.key);
        EXPECT_EQ(f.Creator.GetSql(), c.expected) << c.mode << "/" << c.key;
    }

    Fixture f(Orders);
    // Truncate and delete name only the qualified table, whatever the mode.
    EXPECT_EQ(f.Creator.GetTruncateSql(), "truncate table \"public\".\"orders\"");
    EXPECT_EQ(f.Creator.GetDeleteSql(), "delete from \"public\".\"orders\"");
}

TEST(SqlCreator, EdgesOfTheStatementText)
{
    // Only the key column: an empty set part, as the writer has always sent it.
    Fixture keyOnly({{"id", ftInteger}}, "Update", "id");
    EXPECT_EQ(keyOnly.Creator.GetSql(), "update \"public\".\"orders\" set \r\nwhere \"id\"=:p_id_0 ");

    // No schema, and names holding quotes stay single quoted names.
    Fixture odd({{"a\"b", ftString}, {"x y", ftInteger}}, "Append", "", " ");
    // A schema of blanks counts as none, an embedded quote is doubled inside the quoted name, and
    // characters unfit for a parameter name become _.
    EXPECT_EQ(odd.Creator.GetSql(), "insert into \"orders\" (\"a\"\"b\",\"x y\") \r\n  values (:p_a_b_0,:p_x_y_0) ");
    EXPECT_EQ(odd.Creator.GetQualifiedTableName(), "\"orders\"");

    // "ID" and "id" are two columns: the exact key is the one in the where part.
    Fixture twoIds({{"ID", ftInteger}, {"id", ftInteger}}, "Update", "id");
    // ID took p_ID_0 first, so id, the same name when case is ignored, gets the _001 suffix.
    EXPECT_EQ(twoIds.Creator.GetSql(), "update \"public\".\"orders\" set \"ID\"=:p_ID_0\r\nwhere \"id\"=:p_id_0_001 ");
}

TEST(SqlCreator, RefusesAnUpdateThatWouldRewriteEveryRow)
{
    // Empty, blank and absent keys fail alike in both modes, at GetSql, with a message naming the
    // update key and the table.
    for (const char* mode : {"Update", "Upsert", "UPSERT"})
        for (const char* key : {"", "  ", "missing"}) {
            Fixture f(Orders, mode, key);
            try {
                f.Creator.GetSql();
                ADD_FAILURE() << mode << " with key '" << key << "' was built";
            } catch (const ETabrelayError& e) {
                EXPECT_NE(std::string(e.what()).find("update key"), std::string::npos) << e.what();
                EXPECT_NE(std::string(e.what()).find("\"public\".\"orders\""), std::string::npos) << e.what();
            }
        }
}

TEST(SqlCreator, DateValueExpressions)
{
    // A concrete format becomes the second argument of to_timestamp in upper case, and EXCEL DATE
    // maps to a plain date format. The detect modes and an empty format leave the bare parameter.
    struct Case {
        std::string format;
        TFieldType type;
        std::string expected;
    } cases[] = {
        {"yyyy-mm-dd hh24:mi:ss", ftDateTime, "to_timestamp(:p_d_0,'YYYY-MM-DD HH24:MI:SS')"},
        {"EXCEL DATE", ftDateTime, "to_timestamp(:p_d_0,'YYYY-MM-DD')"},
        // Bound as they are: PostgreSQL reads the (normalised) text itself.
        {"auto detect", ftDateTime, ":p_d_0"},
        {"Auto Detect", ftDate, ":p_d_0"},
        {"detect per record", ftDateTime, ":p_d_0"},
        {"", ftDateTime, ":p_d_0"},
        // A format from a session file cannot leave its string literal.
        {"dd') or ('x", ftDateTime, "to_timestamp(:p_d_0,'DD'') OR (''X')"},
    };
    for (const auto& c : cases) {
        Fixture f({{"d", c.type, c.format}});
        f.Creator.Prepare();
        // A quote in the format is doubled, so dd') or ('x stays one literal, 'DD'') OR (''X'.
        EXPECT_EQ(f.Creator.ValueExprs()[0], c.expected) << c.format;
        EXPECT_TRUE(f.Creator.IsDateField("d"));
    }

    // Without column types (SQL file) the date columns are those with a format.
    Fixture untyped({{"d", ftUnknown, "yyyy-mm-dd"}, {"n", ftUnknown}});
    untyped.Creator.Prepare();
    EXPECT_EQ(untyped.Creator.ValueExprs()[0], "to_timestamp(:p_d_0,'YYYY-MM-DD')");
    EXPECT_EQ(untyped.Creator.ValueExprs()[1], ":p_n_0");
    // IsDateField matches the column name without regard to case.
    EXPECT_TRUE(untyped.Creator.IsDateField("D"));
    EXPECT_FALSE(untyped.Creator.IsDateField("n"));
}

TEST(SqlCreator, ColumnClassesAndTypes)
{
    // x is given no type, so FieldType reports ftUnknown for it, and there is no column at index
    // 6.
    Fixture f({{"id", ftLargeint}, {"at", ftTimeStamp}, {"doc", ftBlob}, {"memo", ftMemo}, {"s", ftString}, {"x"}});
    f.Struct.FieldDBTypes.SetValue("s", "character varying(20)");
    // Prepare reads FieldDBTypes as it stands, so the edit just above is counted.
    f.Creator.Prepare();
    EXPECT_TRUE(f.Creator.IsNumberField("id"));
    EXPECT_TRUE(f.Creator.IsDateField("at"));
    EXPECT_TRUE(f.Creator.IsLobField("doc"));
    EXPECT_TRUE(f.Creator.IsLobField("memo"));
    EXPECT_TRUE(f.Creator.HasLobFields());
    EXPECT_FALSE(f.Creator.IsNumberField("s") || f.Creator.IsDateField("s") || f.Creator.IsLobField("s"));
    EXPECT_EQ(f.Creator.FieldType(5), ftUnknown);
    EXPECT_EQ(f.Creator.FieldType(2), ftBlob);
    // HasFieldDBType matches the whole type text, not a prefix of it.
    EXPECT_TRUE(f.Creator.HasFieldDBType("character varying(20)"));
    EXPECT_FALSE(f.Creator.HasFieldDBType("character varying"));
    // Indexes outside 0 to 5 throw ETabrelayError rather than reading past the columns.
    EXPECT_THROW(f.Creator.FieldType(6), ETabrelayError);
    EXPECT_THROW(f.Creator.ParamName(-1), ETabrelayError);
}

TEST(SqlCreator, ParameterNamesStayUniqueWithinThirtyCharacters)
{
    // A name is p_ plus the cleaned column name plus _0, at most 30 characters. A name already
    // taken, ignoring case, gets _001 appended, and _001 again when that result is taken too.
    const std::string forty = "abcdefghijklmnopqrstuvwxyz0123456789ABCD";
    struct Case {
        std::vector<std::string> columns;
        std::vector<std::string> expected;
    } cases[] = {
        {{"Order Date", "Order-Date", "Order:Date"},
         {"p_Order_Date_0", "p_Order_Date_0_001", "p_Order_Date_0_001_001"}},
        {{"a.b", "a:b"}, {"p_a_b_0", "p_a_b_0_001"}},
        // Names differing only in case would be one parameter to the server.
        {{"ID", "id"}, {"p_ID_0", "p_id_0_001"}},
        {{forty, forty + "X", forty + "Y"},
         {"p_abcdefghijklmnopqrstuvwxyz_0", "p_abcdefghijklmnopqrstuvwx_001", "p_abcdefghijklmnopqrstuvwx_002"}},
    };
    std::string umlauts, head24;
    for (int i = 0; i < 30; ++i)
        umlauts += "\xC3\xA4"; // "ä"
    for (int i = 0; i < 24; ++i)
        head24 += "\xC3\xA4";
    // For the 40-character name, 26 characters fit between p_ and _0 to make 30; the clashing
    // names keep 24 characters and take _001 and _002 instead. The umlaut case shows the limit
    // counts characters, not bytes: 30 two-byte characters keep 26 (52 bytes), and the clash keeps
    // 24.
    const Case utf8 = {{umlauts, umlauts + "x"}, {"p_" + umlauts.substr(0, 52) + "_0", "p_" + head24 + "_001"}};
    for (const auto& c : {cases[0], cases[1], cases[2], cases[3], utf8}) {
        std::vector<Col> cols;
        for (const auto& n : c.columns)
            cols.push_back({n, ftString});
        Fixture f(cols);
        f.Creator.Prepare();
        EXPECT_EQ(f.Creator.ParamNames().Items(), c.expected) << c.columns[0];
    }

    // Many collisions: every name unique (ignoring case) and at most 30 characters.
    std::vector<Col> cols;
    // Seventeen names differing only in a separator all clean to the same base, forcing a chain of
    // clashes.
    for (const char* sep : {" ", "-", ":", ".", "(", ")", "[", "]", "<", ">", "!", "@", "#", "%", "^", "&", "*"})
        cols.push_back({forty.substr(0, 20) + sep + "x", ftString});
    Fixture many(cols);
    many.Creator.Prepare();
    // Names are compared in lower case because those differing only in case would clash; n.size()
    // counts bytes, which equals characters for these ASCII names.
    std::set<std::string> seen;
    for (const auto& n : many.Creator.ParamNames().Items()) {
        EXPECT_LE(n.size(), 30u) << n;
        std::string lower;
        for (char ch : n)
            lower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_TRUE(seen.insert(lower).second) << n;
    }
}

TEST(SqlCreator, NullWordsMarkersAndZeroDates)
{
    struct Case {
        const char* value;
        bool nullOrZero;
    } cases[] = {
        {"", true},
        {"-", true},
        {"--", true},
        {"null", true},
        {"NULL", false}, // case matters for "null"
        {"n/a", true},
        {"N/A", true},
        {"1899-12-31", true},
        {"1899-12-31 00:00:00", true},
        {"1900-01-01", true},
        {"1900-01-01 00:00:00", true},
        {"0000-00-00 00:00:00.0", true},
        {"00-00-0000", true},
        {"0/0/0 0:0:0.0", true},
        {"1900-01-01 00:00:01", false},
        {"1900-01-02", false},
        {" ", false},
    };
    // The words and zero dates count only as written: NULL in capitals and a lone blank remain
    // values.
    for (const auto& c : cases)
        EXPECT_EQ(TSqlCreator::IsNullOrZeroDate(c.value), c.nullOrZero) << c.value;

    Fixture f(Orders);
    f.Struct.NullMarkers.SetValue("name", "NONE");
    f.Creator.Prepare();
    // A NULL marker matches the whole value without regard to case, by name or by index. A
    // trailing blank breaks the match, and a column without a marker matches nothing, not even the
    // empty text.
    EXPECT_TRUE(f.Creator.IsNullMarker("name", "none"));
    EXPECT_TRUE(f.Creator.IsNullMarker(2, "None"));
    EXPECT_FALSE(f.Creator.IsNullMarker(2, "NONE "));
    EXPECT_FALSE(f.Creator.IsNullMarker("id", "NONE"));
    EXPECT_FALSE(f.Creator.IsNullMarker(0, "NONE"));
    EXPECT_FALSE(f.Creator.IsNullMarker(0, ""));
}

TEST(SqlCreator, TypedValuesGoInAsTheSourceHoldsThem)
{
    // A date format chosen for a typed column changes nothing.
    Fixture f({{"n", ftFMTBcd},
               {"f", ftFloat},
               {"d", ftDateTime, "yyyy-mm-dd hh24:mi:ss"},
               {"b", ftBlob},
               {"s", ftString},
               {"t", ftDateTime, "yyyy-mm-dd hh24:mi:ss"}});
    // The last column's source is text: its format still applies.
    f.Struct.SourceFieldTypes = {ftFMTBcd, ftFloat, ftTimeStamp, ftOraBlob, ftString, ftString};
    const std::string head = "insert into \"public\".\"orders\" (\"n\",\"f\",\"d\",\"b\",\"s\",\"t\") \r\n  values (";
    const std::string to = ",to_timestamp('2014-01-31 10:00:00','YYYY-MM-DD HH24:MI:SS')) ";
    struct Case {
        std::vector<std::string> row;
        std::string values;
    } cases[] = {
        {{"1E-130", "-0", "2024-03-31 02:30:00.000001", "00FF", "(null)", "2014-01-31 10:00:00"},
         "1E-130,'-0','2024-03-31 02:30:00.000001',E'\\\\x00FF','(null)'"},
        {{"-12.50", "NaN", "1900-01-01 00:00:00", "", "null", "2014-01-31 10:00:00"},
         "-12.50,'NaN','1900-01-01 00:00:00',E'\\\\x','null'"},
        {{"-0.0", "-Infinity", "0001-01-01 00:00:00 BC", "00", "", "2014-01-31 10:00:00"},
         "'-0.0','-Infinity','0001-01-01 00:00:00 BC',E'\\\\x00',''"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(f.Row(c.row), head + c.values + to) << c.row[0];
    // 0G is not a hex digit pair, so the blob column throws EConvertError.
    EXPECT_THROW(f.Row({"1", "1", "2014-01-31", "0G", "", ""}), EConvertError);
    // NULL is a NULL only.
    const std::string sql = f.Creator.GetSql();
    // The last argument marks the value as NULL, so the placeholder becomes null even for a text
    // column, where an empty value would give ''.
    EXPECT_EQ(f.Creator.SubstituteLiteral(sql, 4, "", true), ReplaceAll(sql, ":p_s_0", "null"));
}

TEST(SqlCreator, FirstValueFixesTheNumberFormatOfItsColumn)
{
    Fixture f({{"a", ftFloat}, {"b", ftFloat}});
    f.Creator.Prepare();
    // The first value parsed in a column picks its format; a comma with no point marks comma
    // decimals, so 2.000,25 then reads as 2000.25.
    EXPECT_EQ(f.Creator.ParseNumber(0, "1,5", "DB"), "1.5"); // comma decimal: nfNethedland
    EXPECT_EQ(f.Creator.ParseNumber(0, "2.000,25", "DB"), "2000.25");
    EXPECT_EQ(f.Creator.ParseNumber(0, "3", "SQL"), "3");
    // The other column decides on its own.
    EXPECT_EQ(f.Creator.ParseNumber(1, "1,234.5", "DB"), "1234.5");
    EXPECT_EQ(f.Creator.ParseNumber(1, "2,000.25", "SQL"), "2000.25");
    // Prepare starts over: "2.000,25" would now make the column nfNormal.
    f.Creator.Prepare();
    // After the second Prepare, 1,234.5 is the first value again and sets point decimals.
    EXPECT_EQ(f.Creator.ParseNumber(0, "1,234.5", "DB"), "1234.5");
    // There is no third column.
    EXPECT_THROW(f.Creator.ParseNumber(2, "1", "DB"), ETabrelayError);
}

TEST(SqlCreator, ParsesDateValuesWithTheColumnFormat)
{
    Fixture f({{"d", ftDateTime, "EXCEL DATE"}, {"t", ftDateTime, "auto detect"}});
    f.Creator.Prepare();
    // 41670 is read as an Excel day number under the EXCEL DATE format, giving 2014-01-31 by index
    // or by name alike.
    EXPECT_EQ(f.Creator.ParseDateValue(0, "41670"), "2014-01-31");
    EXPECT_EQ(f.Creator.ParseDateValue("d", "41670"), "2014-01-31");
    EXPECT_THROW(f.Creator.ParseDateValue(0, "abc"), EConvertError);
}

TEST(SqlCreator, SubstitutesLiteralsForAnSqlFile)
{
    const std::vector<Col> cols = {
        {"id", ftInteger}, {"d", ftDateTime, "yyyy-mm-dd hh24:mi:ss"}, {"name", ftString}, {"ok", ftBoolean}};
    const std::string head = "insert into \"public\".\"orders\" (\"id\",\"d\",\"name\",\"ok\") \r\n  values (";
    struct Case {
        std::vector<std::string> row;
        std::string values;
    } cases[] = {
        {{"1", "2014-01-31 10:00:00", "O'Brien", "true"},
         "1,to_timestamp('2014-01-31 10:00:00','YYYY-MM-DD HH24:MI:SS'),'O''Brien',True"},
        // Empty and zero dates make the whole conversion call null.
        {{"(42)", "", "null", "0"}, "42,null,null,False"},
        {{"1,5", "1899-12-31", "(null)", ""}, "1.5,null,null,null"},
        {{"n/a", " NULL ", "NULL", "1"}, "null,null,'NULL',True"},
        {{"-", "2014-01-31 10:00:00", "", "false"},
         "null,to_timestamp('2014-01-31 10:00:00','YYYY-MM-DD HH24:MI:SS'),'',False"},
        // CR and LF each become a blank in numbers and dates, not in texts;
        // "'&" loses its quote.
        {{" 7\r\n", "2014-01-31\n10:00:00", "a'&b\r\nc", "1"},
         "7,to_timestamp('2014-01-31 10:00:00','YYYY-MM-DD HH24:MI:SS'),'a&b\r\nc',True"},
    };
    for (const auto& c : cases) {
        Fixture f(cols);
        // The NULL words and zero dates of earlier versions.
        f.Creator.NullWords = true;
        // Numbers go in bare, with (42) read as 42 and 1,5 as 1.5, and texts are quoted with
        // quotes doubled. Booleans become True or False from true, false, 1 or 0, and an empty one
        // becomes null. The words null, (null), n/a and - become null, while NULL in capitals
        // stays text in the text column.
        EXPECT_EQ(f.Row(c.row), head + c.values + ") ") << c.row[0] << "|" << c.row[1] << "|" << c.row[2];
    }
}

TEST(SqlCreator, RejectsLiteralsThatAreNotNumbersOrBooleans)
{
    const std::vector<Col> cols = {{"id", ftInteger}, {"ok", ftBoolean}};
    struct Case {
        int column;
        const char* value;
    } cases[] = {{0, "abc"}, {0, "1); delete from t; --"}, {0, "1.2.3"}, {1, "maybe"}, {1, "1 or 1=1"}};
    for (const auto& c : cases) {
        Fixture f(cols);
        const std::string sql = f.Creator.GetSql();
        // Values that are no number or boolean throw EConvertError instead of being pasted into
        // the statement.
        EXPECT_THROW(f.Creator.SubstituteLiteral(sql, c.column, c.value), EConvertError) << c.value;
    }
}

TEST(SqlCreator, SubstitutesWholeParameterReferencesOnce)
{
    // A value holding another column's placeholder stays inside its literal.
    Fixture spliced({{"name", ftString}, {"id", ftInteger}});
    // The literal for name holds :p_id_0, yet the id substitution fills only the real placeholder
    // in the values list.
    EXPECT_EQ(spliced.Row({"see :p_id_0", "5"}),
              "insert into \"public\".\"orders\" (\"name\",\"id\") \r\n  values ('see :p_id_0',5) ");

    // p_a_b_0 is a prefix of p_a_b_0_001: the longer one is left alone.
    Fixture prefix({{"a.b", ftString}, {"a:b", ftString}});
    const std::string sql = prefix.Creator.GetSql();
    // Only a whole reference is replaced: :p_a_b_0_001 starts with :p_a_b_0 yet stays untouched.
    EXPECT_EQ(prefix.Creator.SubstituteLiteral(sql, 0, "x"),
              "insert into \"public\".\"orders\" (\"a.b\",\"a:b\") \r\n  values ('x',:p_a_b_0_001) ");

    // A column name that reads like a parameter is a quoted name, not a reference.
    Fixture quoted({{":p_id_0", ftString}, {"id", ftInteger}});
    // The quoted ":p_id_0" in the column list is a name, so it is left as it is.
    EXPECT_EQ(quoted.Row({"a", "1"}), "insert into \"public\".\"orders\" (\":p_id_0\",\"id\") \r\n  values ('a',1) ");

    // Upsert names each parameter twice; both take the literal, and a null
    // date replaces both conversion calls.
    Fixture upsert({{"id", ftInteger}, {"d", ftDate, "yyyy-mm-dd"}}, "Upsert", "id");
    // id appears in both the where part and the select list, and both get 3; the empty date
    // replaces each to_timestamp call with null.
    EXPECT_EQ(upsert.Row({"3", ""}),
              "WITH upsert AS (UPDATE \"public\".\"orders\" SET \"d\"=null WHERE \"id\"=3 RETURNING *)\r\n"
              "INSERT INTO \"public\".\"orders\" (\"id\",\"d\") SELECT 3,null WHERE NOT EXISTS (SELECT * FROM upsert)");
}

TEST(SqlCreator, NullMarkerBecomesNullInEveryClass)
{
    Fixture f({{"id", ftInteger}, {"d", ftDateTime, "auto detect"}, {"s", ftString}});
    for (const char* c : {"id", "d", "s"})
        f.Struct.NullMarkers.SetValue(c, "#N");
    // The marker #N matches #n without regard to case, and turns a number, an auto-detect date and
    // a text into null alike.
    EXPECT_EQ(f.Row({"#n", "#N", "#n"}),
              "insert into \"public\".\"orders\" (\"id\",\"d\",\"s\") \r\n  values (null,null,null) ");
}

TEST(SqlCreator, SqlFileColumnsFromTheSample)
{
    // A structure without types: dates and numbers come from the sample.
    Fixture f({{"day"}, {"qty"}, {"code"}}, "Replace");
    const TSampleRows samples = {{"20140131", "12", "A1"}, {"20140201", "2.5", "B2"}};
    // The sample classifies the untyped columns: day holds eight-digit dates and becomes a date
    // with YYYYMMDD, qty holds numbers, and code holds A1 and B2 and stays text, so 12 is quoted
    // there.
    f.Creator.ReadSourceSampleForToFile(samples);
    EXPECT_EQ(f.Row({"20140131", "1,5", "12"}), "insert into \"public\".\"orders\" (\"day\",\"qty\",\"code\") \r\n"
                                                "  values (to_timestamp('20140131','YYYYMMDD'),1.5,'12') ");

    // Number columns named by the source types take precedence over the sample.
    Fixture g({{"qty"}, {"code"}});
    // Types set by SetNumberFieldTypes take precedence over the sample: code as ftInteger goes in
    // bare, while qty as ftString is quoted although its sample is a number.
    g.Creator.SetNumberFieldTypes({{"code", ftInteger}, {"qty", ftString}});
    g.Creator.ReadSourceSampleForToFile({{"12", "7"}});
    EXPECT_EQ(g.Row({"12", "7"}), "insert into \"public\".\"orders\" (\"qty\",\"code\") \r\n  values ('12',7) ");
}
