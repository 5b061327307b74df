#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

#include "engine/UBadFileCreator.h"
#include "engine/UDataReader.h"
#include "engine/USqlWriter.h"
#include "engine/UTableStruct.h"
#include "engine/UTxtWriter.h"
#include "log/UDebugHelper.h"
#include "util/UExceptions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

using enum TFieldType;
namespace fs = std::filesystem;

namespace {

using TRow = std::vector<std::optional<std::string>>; // nullopt: NULL

// The rows of one unit in memory; the bad-record creator reads the current one.
class TRowsReader : public TDataReader {
public:
    TRowsReader(std::vector<std::string> columns, std::vector<TRow> rows, std::string badFileName,
                bool headerRow = false)
        : FColumns(std::move(columns)), FRows(std::move(rows)), FBadFileName(std::move(badFileName))
    {
        FHasHeaderRow = headerRow;
    }
    std::string ClassName() const override { return "TRowsReader"; }
    void Open() override { FRecNo = 0; }
    void Close() override {}
    void GotoIndex(std::int32_t rowNumber) override { FRecNo = rowNumber; }
    bool HasNext() override { return FRecNo < static_cast<std::int32_t>(FRows.size()); }
    void Next() override { ++FRecNo; }
    std::string ColumnName(int index) override { return FColumns.at(static_cast<std::size_t>(index)); }
    std::string Value(int index) override { return Cell(index).value_or(""); }
    bool IsNull(int index) override { return !Cell(index).has_value(); }
    std::int32_t RecordCount() override { return static_cast<std::int32_t>(FRows.size()); }
    int ColumnCount() override { return static_cast<int>(FColumns.size()); }
    std::string Description() const override { return "rows"; }
    std::string BadFileName() override { return FBadFileName; }

private:
    const std::optional<std::string>& Cell(int index) const
    {
        return FRows.at(static_cast<std::size_t>(FRecNo - 1)).at(static_cast<std::size_t>(index));
    }
    std::vector<std::string> FColumns;
    std::vector<TRow> FRows;
    std::string FBadFileName;
};

// Runs a unit the way the converter does: every row is "rejected" when
// `rejected` says so, then the creator is closed.
void RunUnit(TBadFileCreator& creator, TRowsReader& reader, const std::vector<bool>& rejected)
{
    reader.Open();
    creator.SetReader(&reader);
    creator.StartCreate();
    for (std::size_t i = 0; reader.HasNext(); ++i) {
        reader.Next();
        if (rejected.at(i))
            creator.WriteBadRecord();
    }
    creator.Close();
}

std::size_t CountOf(const std::string& text, const std::string& what)
{
    std::size_t n = 0;
    for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1))
        ++n;
    return n;
}

const std::string Bom = "\xEF\xBB\xBF";

// Starts every test with an empty debug log that records every level.
class FileWriterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TDebugHelper::DebugLog();
        TDebugHelper::ClearDebugLog();
    }
    TTempDir Dir;
};

} // namespace

TEST_F(FileWriterTest, EncodingsAndByteOrderMarks)
{
    // "A", e acute, euro sign, G clef (outside the basic plane), CR LF.
    const std::string text = "A\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E\r\n";
    const std::string le = std::string("A\0\xE9\0\xAC\x20\x34\xD8\x1E\xDD\r\0\n\0", 14);
    const std::string be = std::string("\0A\0\xE9\x20\xAC\xD8\x34\xDD\x1E\0\r\0\n", 14);
    struct Case {
        std::string encoding, expected;
    } cases[] = {
        {"ANSI", text}, // the system code page is UTF-8 here
        {"UTF-8 + BOM", Bom + text},
        {"UTF-8", text},
        {"UTF-8 no BOM", text},
        {"Unicode", "\xFF\xFE" + le},
        {"Unicode Big Endian", "\xFE\xFF" + be},
        {"", le},      // no name: UTF-16 without a mark
        {"utf-8", le}, // names are exact
        {"Latin1", le},
    };
    for (const Case& c : cases) {
        TTxtWriter w;
        w.SetEncoding(c.encoding);
        w.SetFileName(Dir.File("enc.txt"));
        w.OpenFile();
        w.WriteText(text);
        w.AfterWork();
        EXPECT_EQ(ReadWholeFile(Dir.File("enc.txt")), c.expected) << "'" << c.encoding << "'";
    }

    // Malformed UTF-8 still gives well-formed UTF-16: one U+FFFD per bad byte.
    TTxtWriter w;
    w.SetEncoding("Unicode Big Endian");
    w.SetFileName(Dir.File("bad.txt"));
    w.OpenFile();
    w.WriteText("a\xFF\xC3"); // a stray byte, then a sequence cut short
    w.AfterWork();
    EXPECT_EQ(ReadWholeFile(Dir.File("bad.txt")), std::string("\xFE\xFF\0a\xFF\xFD\xFF\xFD", 8));
}

TEST_F(FileWriterTest, OpenKeepsThePreviousFileAsBak)
{
    const std::string out = Dir.File("exp/sub/out.sql");
    TTxtWriter w;
    w.SetEncoding("UTF-8");
    w.SetFileName(out);

    // Missing folders are created level by level.
    w.OpenFile();
    w.WriteText("first");
    w.AfterWork();
    EXPECT_FALSE(fs::exists(out + ".bak"));

    // The previous file becomes ".bak"; an older ".bak" is replaced.
    for (const char* text : {"second", "third"}) {
        w.OpenFile();
        w.WriteText(text);
        w.AfterWork();
    }
    EXPECT_EQ(ReadWholeFile(out), "third");
    EXPECT_EQ(ReadWholeFile(out + ".bak"), "second");

    // A folder in the way, or a folder where the file should be, is an EInOutError.
    WriteWholeFile(Dir.File("blocker"), "x");
    for (const std::string& name : {Dir.File("blocker/out.sql"), Dir.File("exp")}) {
        TTxtWriter blocked;
        blocked.SetFileName(name);
        EXPECT_THROW(blocked.OpenFile(), EInOutError) << name;
    }
    EXPECT_TRUE(fs::is_directory(Dir.File("exp")));
}

TEST_F(FileWriterTest, FileNameDateMacros)
{
    TTxtWriter w;
    w.SetFileName(Dir.File("#yyyy##mm##dd#.sql"));
    EXPECT_EQ(w.FileNameTemplate(), Dir.File("#yyyy##mm##dd#.sql"));
    const std::string stem = fs::path(w.FileName()).stem().string();
    EXPECT_EQ(stem.size(), 8u) << w.FileName();
    EXPECT_EQ(stem.find_first_not_of("0123456789"), std::string::npos) << w.FileName();
    EXPECT_EQ(w.Description(), "To File: " + w.FileName());
}

TEST_F(FileWriterTest, DelimitedLines)
{
    struct Options {
        std::string Delimiter = ",";
        std::string Quote = "\"";
        bool TrailingDelimiter = false;
        bool QuoteAll = true;
        bool FlattenLineBreaks = true;
    };
    struct Case {
        const char* what;
        Options options;
        std::vector<std::string> values; // columns: id (integer), name, note
        std::string expected;
    } cases[] = {
        {"quotes doubled, empty value, CR to blank and LF gone",
         {},
         {"a\"b", "", "line1\r\nline2"},
         "\"a\"\"b\",\"\",\"line1 line2\"\r\n"},
        {"delimiters inside values stay inside quotes", {";"}, {"1;2", "x,y", "z"}, "\"1;2\";\"x,y\";\"z\"\r\n"},
        {"trailing delimiter", {"|", "\"", true}, {"1", "b", "c"}, "\"1\"|\"b\"|\"c\"|\r\n"},
        {"numbers bare when not quoting all", {",", "\"", false, false}, {"12.5", "7", "c"}, "12.5,\"7\",\"c\"\r\n"},
        {"line breaks kept on request",
         {",", "\"", false, true, false},
         {"1", "a\r\nb", "c\n"},
         "\"1\",\"a\r\nb\",\"c\n\"\r\n"},
        {"another quote leaves double quotes alone", {",", "'"}, {"a\"b", "it's", ""}, "'a\"b','it's',''\r\n"},
        {"no quote", {"\t", ""}, {"1", "a\"b", "x"}, "1\ta\"b\tx\r\n"},
    };
    TTableStruct source;
    source.TableName = "t";
    source.FieldNames = TStringList({"id", "name", "note"});
    source.FieldTypes = {{"id", ftInteger}, {"name", ftString}, {"note", ftString}};
    for (const Case& c : cases) {
        TTxtWriter w;
        w.SetEncoding("UTF-8");
        w.SetFileName(Dir.File("lines.csv"));
        w.InitBySourceTableStruct(source);
        w.SetFieldNames(TStringList({"ID", "Name", "Note"}));
        w.SetDelimiter(c.options.Delimiter);
        w.SetQuote(c.options.Quote);
        w.SetTrailingDelimiter(c.options.TrailingDelimiter);
        w.SetQuoteAll(c.options.QuoteAll);
        w.SetFlattenLineBreaks(c.options.FlattenLineBreaks);
        w.BeforeWork();
        for (int row = 0; row < 2; ++row) { // the line is emptied per record
            w.BeginRecord();
            for (int i = 0; i < 3; ++i)
                w.SetValue(i, c.values[static_cast<std::size_t>(i)]);
            w.Write();
        }
        w.AfterWork();
        EXPECT_EQ(ReadWholeFile(Dir.File("lines.csv")), c.expected + c.expected) << c.what;
    }

    // The header line quotes the destination names.
    TTxtWriter w;
    w.SetEncoding("UTF-8");
    w.SetFileName(Dir.File("header.csv"));
    w.SetFieldNames(TStringList({"ID", "Na\"me"}));
    w.SetDelimiter(",");
    w.SetQuote("\"");
    w.SetWriteHeader(true);
    w.BeforeWork();
    w.AfterWork();
    EXPECT_EQ(ReadWholeFile(Dir.File("header.csv")), "\"ID\",\"Na\"\"me\"\r\n");
}

TEST_F(FileWriterTest, BadRecordFileLayout)
{
    const std::string bad = Dir.File("Tabrelay/orders_bad.csv");
    const std::vector<TRow> rows = {
        {"1", "a\"b", std::nullopt, "line1\r\nline2"},
        {"2", "fine", "x", "y"},
        {"3", "", "", "\xC3\xA9"},
    };
    struct Case {
        const char* what;
        bool headerRow;
        std::vector<bool> rejected;
        std::string expected; // empty: no file
    } cases[] = {
        {"rows 1 and 3",
         false,
         {true, false, true},
         Bom + "\"1\",\"a\"\"b\",\"\",\"line1 line2\"\r\n\"3\",\"\",\"\",\"\xC3\xA9\"\r\n"},
        {"a header row when the reader has one",
         true,
         {false, true, false},
         Bom + "\"id\",\"name\",\"note\",\"text\"\r\n\"2\",\"fine\",\"x\",\"y\"\r\n"},
        {"no rejected row: no file, and the earlier one is removed", false, {false, false, false}, ""},
    };
    TBadFileCreator creator; // one per convert item, reused for every unit
    for (const Case& c : cases) {
        TRowsReader reader({"id", "name", "note", "text"}, rows, bad, c.headerRow);
        RunUnit(creator, reader, c.rejected);
        EXPECT_EQ(creator.HasRecords(), !c.expected.empty()) << c.what;
        EXPECT_EQ(creator.BadFileName(), bad) << c.what;
        if (c.expected.empty())
            EXPECT_FALSE(fs::exists(bad)) << c.what;
        else
            EXPECT_EQ(ReadWholeFile(bad), c.expected) << c.what;
    }
    EXPECT_EQ(CountOf(TDebugHelper::GetDebugText(), "[error]"), 0u) << TDebugHelper::GetDebugText();
}

TEST_F(FileWriterTest, BadRecordFileThatCannotBeWritten)
{
    WriteWholeFile(Dir.File("blocker"), "x");
    const std::string blocked = Dir.File("blocker/orders_bad.csv");
    const std::vector<TRow> rows = {{"1"}, {"2"}, {"3"}};

    // The documents folder is the fallback; only the file part is kept.
    {
        TScopedEnv docs("XDG_DOCUMENTS_DIR", Dir.File("docs").c_str());
        TBadFileCreator creator;
        TRowsReader reader({"id"}, rows, blocked);
        RunUnit(creator, reader, {true, false, true});
        EXPECT_EQ(creator.BadFileName(), Dir.File("docs/Tabrelay/orders_bad.csv"));
        EXPECT_EQ(ReadWholeFile(creator.BadFileName()), Bom + "\"1\"\r\n\"3\"\r\n");
        EXPECT_EQ(CountOf(TDebugHelper::GetDebugText(), "[error]"), 0u);
    }

    // When the fallback fails too, the unit's failure names the file and
    // the reason, once per unit whatever the number of bad rows; the next
    // unit tries again.
    TScopedEnv docs("XDG_DOCUMENTS_DIR", Dir.File("blocker/docs").c_str());
    TBadFileCreator creator;
    for (int unit = 1; unit <= 2; ++unit) {
        TRowsReader reader({"id"}, rows, blocked);
        EXPECT_NO_THROW(RunUnit(creator, reader, {true, true, true}));
        EXPECT_FALSE(creator.HasRecords());
        EXPECT_EQ(creator.Failure().rfind("Rejected rows could not be kept in the bad file ", 0), 0u)
            << creator.Failure();
        EXPECT_NE(creator.Failure().find("orders_bad.csv"), std::string::npos) << creator.Failure();
        const std::string log = TDebugHelper::GetDebugText();
        EXPECT_EQ(CountOf(log, "[error]"), static_cast<std::size_t>(unit)) << log;
    }
}

TEST_F(FileWriterTest, BadRecordFileOnAFullDiskFailsTheUnit)
{
    // A file that may not grow beyond 4 kB stands for a full disk: the
    // rows are written through a buffer, so the failure shows on a later
    // write or on closing.
    const std::string bad = Dir.File("orders_bad.csv");
    std::vector<TRow> rows(200, TRow{std::string(100, 'x')});
    TBadFileCreator creator;
    {
        TFileSizeLimit fullDisk(4096);
        TRowsReader reader({"text"}, rows, bad);
        RunUnit(creator, reader, std::vector<bool>(rows.size(), true));
    }
    EXPECT_NE(creator.Failure().find(bad), std::string::npos) << creator.Failure();
    EXPECT_NE(creator.Failure().find(std::strerror(EFBIG)), std::string::npos) << creator.Failure();
    EXPECT_LE(fs::file_size(bad), 4096u);
    // One error line, not one per row that followed.
    EXPECT_EQ(CountOf(TDebugHelper::GetDebugText(), "[error]"), 1u);
}

TEST_F(FileWriterTest, BadRecordFileNameCannotLeaveItsFolder)
{
    // A reader whose table name put ".." into the path: nothing is written
    // or deleted outside, and the rejection is an error line.
    WriteWholeFile(Dir.File("escape_bad.csv"), "keep");
    for (const std::string& name : {Dir.File("Tabrelay/../escape_bad.csv"), Dir.File("Tabrelay/.."),
                                    Dir.File("Tabrelay/./x/../../escape_bad.csv")}) {
        TDebugHelper::ClearDebugLog();
        TBadFileCreator creator;
        TRowsReader reader({"id"}, {{"1"}, {"2"}}, name);
        RunUnit(creator, reader, {true, true});
        RunUnit(creator, reader, {false, false}); // a clean unit deletes nothing either
        EXPECT_EQ(ReadWholeFile(Dir.File("escape_bad.csv")), "keep") << name;
        EXPECT_FALSE(fs::exists(Dir.File("Tabrelay"))) << name;
        EXPECT_EQ(CountOf(TDebugHelper::GetDebugText(), "[error]"), 1u) << name;
    }
}

namespace {

// A PostgreSQL destination "public"."orders" fed from an Oracle source.
struct TSqlFileFixture {
    TTableStruct Dest;
    TTableStruct Source;
    TSqlWriter Writer;

    TSqlFileFixture(const std::string& file, const std::string& mode, const std::string& key = "",
                    const std::string& encoding = "UTF-8")
    {
        Dest.SetDBType("Postgres");
        Dest.SchemaName = "public";
        Dest.TableName = "orders";
        Dest.ImportMode = mode;
        Dest.UpdateKey = key;
        Dest.FieldNames = TStringList({"id", "name", "amount", "due"});
        Dest.FieldTypes = {{"id", ftInteger}, {"name", ftString}, {"amount", ftFMTBcd}, {"due", ftDateTime}};
        Dest.DateFormats.SetValue("due", "yyyy-mm-dd hh24:mi:ss");
        Source.SetDBType("Oracle");
        Source.TableName = "ORDERS";
        Source.FieldNames = Dest.FieldNames;
        // Texts, as a text source gives them: the columns' formats and
        // number rules apply.
        for (const std::string& name : Source.FieldNames.Items())
            Source.FieldTypes[name] = ftString;
        Writer.SetEncoding(encoding);
        Writer.SetFileName(file);
        Writer.SetTableStruct(&Dest);
        Writer.InitBySourceTableStruct(Source);
    }

    void WriteRows(const std::vector<TRow>& rows)
    {
        Writer.BeforeWork();
        for (const TRow& row : rows) {
            Writer.BeginRecord();
            for (int i = 0; i < static_cast<int>(row.size()); ++i) {
                const auto& v = row[static_cast<std::size_t>(i)];
                Writer.SetValue(i, v.value_or(""), !v);
            }
            Writer.Write();
        }
        Writer.AfterWork();
    }
};

} // namespace

TEST_F(FileWriterTest, SqlFileOfEachImportMode)
{
    const std::vector<TRow> rows = {
        {"1", "O'Brien", "1234.50", "2014-01-31 10:20:30"},
        {"2", std::nullopt, "-7", ""},   // NULL text, empty date
        {"3", "", std::nullopt, "null"}, // empty text stays text
        {"4", "(null)", "null", std::nullopt},
    };
    const std::string due = "to_timestamp('2014-01-31 10:20:30','YYYY-MM-DD HH24:MI:SS')";
    const std::string table = "\"public\".\"orders\"";
    const std::string insert = "insert into " + table + " (\"id\",\"name\",\"amount\",\"due\") \r\n  values ";
    const std::string inserts = insert + "(1,'O''Brien',1234.50," + due + ") ;\r\n" + insert +
                                "(2,null,-7,null) ;\r\n" + insert + "(3,'',null,null) ;\r\n" + insert +
                                "(4,null,null,null) ;\r\n";
    const std::string set = "update " + table + " set ";
    struct Case {
        std::string mode, key, expected;
    } cases[] = {
        {"Append", "", inserts},
        {"", "", inserts}, // an empty mode never empties the table
        {"Replace", "", "delete from " + table + ";\r\n" + inserts},
        {"REPLACE", "", "delete from " + table + ";\r\n" + inserts},
        {"Update", "id",
         set + "\"name\"='O''Brien',\"amount\"=1234.50,\"due\"=" + due + "\r\nwhere \"id\"=1 ;\r\n" + set +
             "\"name\"=null,\"amount\"=-7,\"due\"=null\r\nwhere \"id\"=2 ;\r\n" + set +
             "\"name\"='',\"amount\"=null,\"due\"=null\r\nwhere \"id\"=3 ;\r\n" + set +
             "\"name\"=null,\"amount\"=null,\"due\"=null\r\nwhere \"id\"=4 ;\r\n"},
    };
    for (const Case& c : cases) {
        TSqlFileFixture f(Dir.File("out.sql"), c.mode, c.key);
        // The NULL words of earlier versions, as row 4 holds them.
        f.Writer.Settings.NullWords = true;
        f.WriteRows(rows);
        EXPECT_EQ(ReadWholeFile(Dir.File("out.sql")), c.expected) << "'" << c.mode << "'";
    }

    // Upsert: one statement per row, the key in both halves.
    TSqlFileFixture f(Dir.File("upsert.sql"), "Upsert", "id");
    f.Writer.Settings.NullWords = true;
    f.WriteRows({rows[0]});
    const std::string text = ReadWholeFile(Dir.File("upsert.sql"));
    EXPECT_EQ(text.rfind("WITH upsert AS (UPDATE " + table + " SET \"name\"='O''Brien',\"amount\"=1234.50,", 0), 0u)
        << text;
    EXPECT_NE(text.find("WHERE \"id\"=1 RETURNING *)"), std::string::npos) << text;
    EXPECT_NE(text.find("SELECT 1,'O''Brien',1234.50," + due + " WHERE NOT EXISTS"), std::string::npos) << text;
    EXPECT_EQ(text.substr(text.size() - 3), ";\r\n");
    EXPECT_EQ(CountOf(text, ";\r\n"), 1u);
}

TEST_F(FileWriterTest, SqlFileEncodingAndFailures)
{
    // No encoding name: UTF-16 little-endian without a byte-order mark.
    {
        TSqlFileFixture f(Dir.File("wide.sql"), "Replace", "", "");
        f.WriteRows({});
        EXPECT_EQ(
            ReadWholeFile(Dir.File("wide.sql")),
            std::string("d\0e\0l\0", 6) +
                std::string(
                    "e\0t\0e\0 \0f\0r\0o\0m\0 \0\"\0p\0u\0b\0l\0i\0c\0\"\0.\0\"\0o\0r\0d\0e\0r\0s\0\"\0;\0\r\0\n\0",
                    58));
    }

    // A statement that cannot be built leaves the existing file untouched.
    WriteWholeFile(Dir.File("keep.sql"), "old");
    {
        TSqlFileFixture f(Dir.File("keep.sql"), "Update", "missing");
        EXPECT_THROW(f.Writer.BeforeWork(), ETabrelayError);
    }
    EXPECT_EQ(ReadWholeFile(Dir.File("keep.sql")), "old");
    EXPECT_FALSE(fs::exists(Dir.File("keep.sql.bak")));

    // A value that is no number raises to the converter; the next row is fine.
    TSqlFileFixture f(Dir.File("rows.sql"), "Append");
    f.Writer.BeforeWork();
    f.Writer.BeginRecord();
    EXPECT_THROW(f.Writer.SetValue(0, "1); drop table x; --"), EConvertError);
    f.Writer.BeginRecord();
    const char* values[] = {"5", "5", "5", "2014-01-31 10:20:30"};
    for (int i = 0; i < 4; ++i)
        f.Writer.SetValue(i, values[i]);
    f.Writer.Write();
    f.Writer.AfterWork();
    const std::string text = ReadWholeFile(Dir.File("rows.sql"));
    EXPECT_NE(text.find("values (5,'5',5,"), std::string::npos) << text;
    EXPECT_EQ(CountOf(text, ";\r\n"), 1u) << text;
}
