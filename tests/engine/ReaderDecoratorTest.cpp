/*
 * Checks the reader decorators by stacking them over TMemoryReader, an in-memory reader whose
 * count is set apart from its rows and which tallies its Open and OpenFirst calls.
 * TPartRowDataReader shifts row numbers into a window and clamps the count. TPartColumnDataReader
 * maps each of its columns to an inner column index given as text, and the adapter swaps the
 * reader it wraps. Each test builds the inner reader first, wraps it, and then opens and reads
 * through the wrapper. The last tests cover where a TDBReader's bad-row file lands and how it
 * describes its source.
 */
#include "engine/UDBReader.h"
#include "engine/UPartColumnDataReaderAdapter.h"
#include "engine/UPartRowDataReader.h"
#include "support/StringLists.h"
#include "support/TempDir.h"
#include "util/UExceptions.h"
#include "util/UStringList.h"
#include "util/UUserFolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <optional>
#include <vector>

namespace {

using TRow = std::vector<std::optional<std::string>>;

// Rows held in memory; nullopt is NULL. Records the calls the decorators
// are expected to forward or not.
class TMemoryReader : public TDataReader {
public:
    // The count is returned as given and never checked against the rows, so a test can claim -1 or
    // the 32-bit maximum with no rows at all.
    TMemoryReader(std::vector<std::string> names, std::vector<TRow> rows, std::int32_t count)
        : FNames(std::move(names)), FRows(std::move(rows)), FCount(count)
    {
    }

    std::string ClassName() const override { return "TMemoryReader"; }
    void Open() override
    {
        // Each Open is counted and rewinds to record 1; Cell reads row FRecNo - 1, so records are
        // numbered from 1.
        ++Opens;
        FRecNo = 1;
    }
    void Close() override {}
    void OpenFirst(int) override
    {
        // Counted apart from Opens, and Open is counted as well, so a test can tell whether a
        // caller's OpenFirst reached the inner reader or was turned into a plain Open.
        ++OpenFirsts;
        Open();
    }
    void GotoIndex(std::int32_t n) override
    {
        // Moves forward only: a target at or behind the current record leaves the position where
        // it is.
        while (FRecNo < n)
            Next();
    }
    // True while the record lies within the rows: with 3 rows, records 1 to 3 hold data and record
    // 4 ends the read.
    bool HasNext() override { return FRecNo <= static_cast<std::int32_t>(FRows.size()); }
    void Next() override { ++FRecNo; }
    std::string ColumnName(int i) override { return FNames.at(static_cast<std::size_t>(i)); }
    std::string Value(int i) override { return Cell(i).value_or(""); }
    // The prefix shows that a decorator called the inner FilteredValue and not Value.
    std::string FilteredValue(int i) override { return "f:" + Value(i); }
    bool IsNull(int i) override { return !Cell(i).has_value(); }
    std::int32_t RecordCount() override { return FCount; }
    int ColumnCount() override { return static_cast<int>(FNames.size()); }
    std::string Description() const override { return "memory"; }
    std::string BadFileName() override { return "/bad.csv"; }

    int Opens = 0, OpenFirsts = 0;

private:
    const std::optional<std::string>& Cell(int i) const
    {
        // at() throws std::out_of_range when the record is past the last row or the column is past
        // the last one, rather than reading outside the vectors.
        return FRows.at(static_cast<std::size_t>(FRecNo - 1)).at(static_cast<std::size_t>(i));
    }
    std::vector<std::string> FNames;
    std::vector<TRow> FRows;
    std::int32_t FCount;
};

// n rows of one column "N" holding the row number.
TMemoryReader Numbered(int n, std::int32_t count)
{
    std::vector<TRow> rows;
    for (int i = 1; i <= n; ++i)
        rows.push_back({std::to_string(i)});
    return TMemoryReader({"N"}, std::move(rows), count);
}

// What TDBReader itself adds, with the rest left empty.
class TBareDBReader : public TDBReader {
public:
    // Every navigation and value member is empty, so what the tests see from Description and
    // BadFileName comes from TDBReader alone.
    std::string ClassName() const override { return "TBareDBReader"; }
    void Open() override {}
    void Close() override {}
    void GotoIndex(std::int32_t) override {}
    bool HasNext() override { return false; }
    void Next() override {}
    std::string ColumnName(int) override { return {}; }
    std::string Value(int) override { return {}; }
    void SetFetchRows(int) override {}
    int FetchRows() const override { return 0; }
};

} // namespace

// The expected count is the inner count less the firstRow - 1 skipped rows, limited to rowLimit
// and never below 0: 100 - 10 = 90, clamped to 20; 15 - 10 = 5; 10 - 10 = 0.
TEST(PartRowDataReader, CountIsTheInnerRestClampedToTheLimitAndZero)
{
    constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
    struct Case {
        std::int32_t innerCount, firstRow, rowLimit, expected;
    } cases[] = {
        {100, 11, 20, 20},  // the Part's example
        {15, 11, 20, 5},    // fewer left than the limit
        {10, 11, 20, 0},    // all skipped
        {5, 11, 20, 0},     // skipped beyond the end: never negative
        {-1, 1, 10, 0},     // count unknown
        {100, 1, 0, 0},     // a limit of 0 reads nothing
        {Max, 1, Max, Max}, // no 32-bit wrap on the way
    };
    for (const Case& c : cases) {
        // No rows are needed, because only the inner count enters RecordCount.
        TMemoryReader inner = Numbered(0, c.innerCount);
        TPartRowDataReader r(inner, c.rowLimit, c.firstRow);
        EXPECT_EQ(r.RecordCount(), c.expected)
            << "count " << c.innerCount << " first " << c.firstRow << " limit " << c.rowLimit;
    }
}

TEST(PartRowDataReader, RowOneIsTheFirstRowAndEverythingElseIsForwarded)
{
    TMemoryReader inner = Numbered(100, 100);
    TPartRowDataReader r(inner, 20, 11);
    r.Open();
    // Decorator row 1 is inner row firstRow, so here inner row = decorator row + 10: 1 gives 11
    // and 20 gives 30.
    r.GotoIndex(1);
    EXPECT_EQ(inner.RecNo(), 11);
    EXPECT_EQ(r.RecNo(), 1);
    EXPECT_EQ(r.Value(0), "11");
    EXPECT_EQ(r.FilteredValue(0), "f:11");
    r.GotoIndex(20);
    EXPECT_EQ(r.Value(0), "30");
    EXPECT_EQ(r.RecNo(), 20);
    // The limit is the converter's business: HasNext stays the inner one's.
    r.Next();
    // Inner record 31 of 100 still has data, so HasNext is true past the 20-row limit, and
    // Position reports the inner row number.
    EXPECT_TRUE(r.HasNext());
    EXPECT_EQ(r.Position(), " Row 31");
}

TEST(PartColumnDataReader, SelectsReordersAndLeavesMinusOneEmpty)
{
    TMemoryReader inner({"A", "B", "C"}, {{"a1", std::nullopt, "c1"}, {"", "b2", "c2"}}, 2);
    // Output column i reads inner column indexes[i], giving C, nothing, A, B; the blanks around "
    // 1 " are accepted.
    const TStringList indexes = List({"2", "-1", "0", " 1 "});
    TPartColumnDataReader r(inner, indexes);
    r.Open();
    EXPECT_EQ(r.ColumnCount(), 4);
    struct Cell {
        std::string name, value, filtered;
        bool null;
    };
    auto row = [&r] {
        std::vector<Cell> cells;
        for (int i = 0; i < r.ColumnCount(); ++i)
            cells.push_back({r.ColumnName(i), r.Value(i), r.FilteredValue(i), r.IsNull(i)});
        return cells;
    };
    auto check = [](const std::vector<Cell>& got, const std::vector<Cell>& want) {
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].name, want[i].name) << i;
            EXPECT_EQ(got[i].value, want[i].value) << i;
            EXPECT_EQ(got[i].filtered, want[i].filtered) << i;
            EXPECT_EQ(got[i].null, want[i].null) << i;
        }
    };
    // An unmapped column has no source value: empty text, and NULL.
    check(row(), {{"C", "c1", "f:c1", false}, {"", "", "", true}, {"A", "a1", "f:a1", false}, {"B", "", "f:", true}});
    r.Next();
    // A holds an empty text that is not NULL, so its filtered form is "f:" and IsNull is false,
    // unlike B in row 1.
    check(row(), {{"C", "c2", "f:c2", false}, {"", "", "", true}, {"A", "", "f:", false}, {"B", "b2", "f:b2", false}});
}

TEST(PartColumnDataReader, AnIndexThatIsNoIntegerIsAConversionError)
{
    TMemoryReader inner({"A"}, {{"a"}}, 1);
    // Construction and Open succeed; each bad index throws only when a column is read, named or
    // tested for NULL. "99999999999" lies beyond the 32-bit range.
    for (const char* bad : {"x", "", "1.5", "0x1", "99999999999"}) {
        const TStringList indexes = List({bad});
        TPartColumnDataReader r(inner, indexes);
        r.Open();
        EXPECT_THROW(r.Value(0), EConvertError) << bad;
        EXPECT_THROW(r.FilteredValue(0), EConvertError) << bad;
        EXPECT_THROW(r.ColumnName(0), EConvertError) << bad;
        EXPECT_THROW(r.IsNull(0), EConvertError) << bad;
    }
}

TEST(PartColumnDataReaderAdapter, WrapReplacesTheReaderItHolds)
{
    TMemoryReader first({"A"}, {{"one"}}, 1), second({"A", "B"}, {{"x", "two"}}, 1);
    const TStringList zero = List({"0"}), one = List({"1"});
    TPartColumnDataReaderAdapter adapter;
    adapter.Wrap(first, zero).Open();
    EXPECT_EQ(adapter.Reader()->Value(0), "one");
    // The second Wrap returns the new reader, and Reader() points at that one from then on.
    TPartColumnDataReader& r = adapter.Wrap(second, one);
    EXPECT_EQ(adapter.Reader(), &r);
    r.Open();
    EXPECT_EQ(r.Value(0), "two");
}

TEST(FilterDataReader, ForwardsButOpensItselfAndDescribesBoth)
{
    TMemoryReader inner = Numbered(3, 3);
    TPartRowDataReader r(inner, 10, 1);
    // OpenFirst and Reopen go through the decorator's own Open: no row limit.
    r.OpenFirst(1);
    r.Reopen();
    // Both OpenFirst and Reopen arrived at the inner Open, so Opens reaches 2 while OpenFirsts
    // stays 0.
    EXPECT_EQ(inner.Opens, 2);
    EXPECT_EQ(inner.OpenFirsts, 0);
    // The long description puts the decorator's class above the inner reader's, joined by CR LF;
    // Description and BadFileName pass through unchanged.
    EXPECT_EQ(r.LongDescription(),
              "FilterDataReader class TPartRowDataReader\r\n DataReader class TMemoryReader\r\n Desc: memory");
    EXPECT_EQ(r.Description(), "memory");
    EXPECT_EQ(r.BadFileName(), "/bad.csv");
    // The inner count of 3 is known, so the decorator does not report it as unknown.
    EXPECT_FALSE(r.IsRowCountUnknown());
}

TEST(BadFileName, TheTableNameCannotLeaveTheFolder)
{
    const struct {
        const char* table;
        const char* stem;
    } cases[] = {
        {"CUSTOMERS", "customers"},
        {"Order Lines", "order lines"},
        {"../../etc/x", ".._.._etc_x"},
        {"a\\b", "a_b"},
        {"..", "_"},
        {".", "_"},
        {"", "_"},
        {"/", "_"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BadFileStem(c.table), c.stem) << c.table;
}

TEST(BadFileName, LivesInTheDocumentsFolder)
{
    TTempDir dir;
    TScopedEnv home("HOME", dir.Path().c_str());
    TScopedEnv config("XDG_CONFIG_HOME", dir.File("config").c_str());
    TScopedEnv docs("XDG_DOCUMENTS_DIR", nullptr);
    // With no XDG_DOCUMENTS_DIR set and no user-dirs.dirs file, the folder falls back to Documents
    // under HOME.
    EXPECT_EQ(UserDocumentsFolder(), dir.File("Documents"));

    // The folder xdg-user-dirs configures, "$HOME" expanded.
    std::filesystem::create_directories(dir.File("config"));
    WriteWholeFile(dir.File("config/user-dirs.dirs"),
                   "# comment\nXDG_DESKTOP_DIR=\"$HOME/Desk\"\nXDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n");
    // The file's XDG_DOCUMENTS_DIR entry replaces the default, with $HOME expanded to HOME's
    // value.
    EXPECT_EQ(UserDocumentsFolder(), dir.File("Papers"));
    {
        // The variable set in the environment takes precedence over the file.
        TScopedEnv env("XDG_DOCUMENTS_DIR", dir.File("FromEnv").c_str());
        EXPECT_EQ(UserDocumentsFolder(), dir.File("FromEnv"));
    }

    TBareDBReader reader;
    reader.TableName = "../Orders";
    // The bad-row file is <documents>/Tabrelay/<stem>_bad.csv, with the stem taken from
    // BadFileStem, and the Tabrelay folder is created on the way.
    EXPECT_EQ(reader.BadFileName(), dir.File("Papers/Tabrelay/.._orders_bad.csv"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("Papers/Tabrelay")));
}

TEST(DBReader, DescriptionNamesTheQueryOrTheTable)
{
    const struct {
        const char *kind, *schema, *table, *expected;
    } cases[] = {
        {"Table", "HR", "EMP", "From Table: HR.EMP"},
        {"Table", "", "EMP", "From Table: EMP"},
        {"Query", "HR", "EMP", "From Query: select 1 from dual"},
    };
    for (const auto& c : cases) {
        TBareDBReader r;
        r.SourceKind = c.kind;
        r.SchemaName = c.schema;
        r.TableName = c.table;
        r.Statement = "select 1 from dual";
        // A table source reads schema.table, or the bare table when the schema is empty; a query
        // source shows its statement and ignores the names.
        EXPECT_EQ(r.Description(), c.expected);
    }
}
