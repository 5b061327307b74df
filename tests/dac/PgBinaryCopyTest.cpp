// Rows sent in COPY's binary form must store exactly what their text lines
// store: every row below is loaded both ways, and once more from its binary
// line read back, and the three tables are compared cell by cell. A value
// the binary form does not carry is left to the text.
#include "dac/UQuery.h"
#include "support/DbConnect.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using TCell = std::optional<std::string>;
using TRow = std::vector<TCell>;

// Shared by the COPY target and the insert, in the order ColumnParams follows, so parameter k
// fills column k.
const std::string Columns = "id, i2, i4, i8, n, n2, d, ts, ts0, t, v, c";
// Maps each line position to the writer's parameter index, here one to one.
const std::vector<int> ColumnParams = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
// Nulls are typed ftString, and ReadCopyLine reads every column back as a string.
const std::vector<TFieldType> Types(12, TFieldType::ftString);

class PgBinaryCopy : public ::testing::Test {
protected:
    void SetUp() override
    {
        TABRELAY_REQUIRE_PG(pg);
        Conn = ConnectPostgres(pg);
        // Three identical temporary tables receive the same rows by text COPY, by binary COPY, and
        // by text COPY of the binary lines read back; PostgreSQL drops them with the session.
        for (const char* table : {"by_text", "by_binary", "read_back"})
            Conn->ExecSQL(std::string("create temporary table ") + table +
                          " (id integer, i2 smallint, i4 integer, i8 bigint, n numeric, n2 numeric(12,2), d date, "
                          "ts timestamp, ts0 timestamp(0), t text, v varchar(5), c char(3))");
        Writer = std::make_unique<TQuery>(*Conn);
        // The insert is prepared but never run; it supplies Writer's parameters and the copy
        // methods the tests use.
        Writer->SetSQL("insert into by_binary (" + Columns +
                       ") values (:id, :i2, :i4, :i8, :n, :n2, :d, :ts, :ts0, :t, :v, :c)");
        Writer->Prepare();
        // Nothing after this holds unless the prepared statement offers binary COPY for these
        // columns.
        ASSERT_TRUE(Writer->OffersBinaryCopy(ColumnParams));
    }

    // Fills Writer's parameters from the row: a present cell as a string, and an absent one as
    // NULL of the column's type from Types.
    TParams Params(const TRow& row)
    {
        TParams p = Writer->Params();
        for (std::size_t k = 0; k < row.size(); ++k)
            row[k] ? p[static_cast<int>(k)].SetString(*row[k]) : p[static_cast<int>(k)].SetNull(Types[k]);
        return p;
    }

    // Runs one whole COPY: begin for the table and its columns, send all the lines with their row
    // count, end, then collect the result.
    void Copy(const std::string& table, TCopyFormat format, const std::string& lines, std::size_t rows)
    {
        Writer->BeginCopyIn(table + " (" + Columns + ")", format);
        Writer->PutCopyLines(lines, rows);
        Writer->EndCopyIn();
        Writer->CopyInResult();
    }

    std::vector<std::string> Stored(const std::string& table)
    {
        // Rows are ordered by id with NULL printed as <null>, so tables compare as lists of
        // strings.
        return QueryRows(*Conn, "select * from " + table + " order by id", "<null>");
    }

    std::unique_ptr<TConnection> Conn;
    std::unique_ptr<TQuery> Writer;
};

} // namespace

TEST_F(PgBinaryCopy, StoresWhatTheTextStores)
{
    // The rows cover integer limits, signed zero and leading zeros, numeric values that round to
    // scale 2, dates and times at the ends of their ranges, fractional seconds, and text with
    // tabs, backslashes, newlines and non-ASCII characters. They also cover padded char and
    // varchar values and COPY's own escapes \N and \. as plain data.
    const std::vector<TRow> rows = {
        {"1", {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}},
        {"2", "-32768", "2147483647", "-9223372036854775808", "0", "0.00", "2000-01-01", "2000-01-01 00:00:00",
         "1999-12-31 23:59:59.5", "", "", ""},
        {"3", "007", "-0", "9223372036854775807", "-0.000", "1.005", "0001-01-01", "0001-01-01 00:00:00.000001",
         "9999-12-31 23:59:59", "tab\there back\\slash\nline\r\n", "abcde", "a"},
        {"4", "32767", "-2147483648", "0", "123456789012345678901234567890.123456789012345678901234567890",
         "-9999999999.99", "2024-02-29", "1970-01-01 12:34:56.78", "2024-02-29 23:59:59.499999",
         "\u00fcnic\u00f6de \u20ac", "abc   ", "ab"},
        {"5", "1", "1", "1", ".5", "5.", "1999-12-31 10:11:12", "2038-01-19", "1899-12-31 00:00:00.5", "\\N", "\\.",
         "\\"},
        {"6", "-1", "-1", "-1", "-.25", "-0.004", "1900-02-28 23:59:59.999999", "1900-03-01 00:00:00.1",
         "1600-02-29 12:00:00", "x", "x", "x"},
        {"7", {}, {}, {}, "10000", "100000000.00000001", {}, "2000-02-29 23:59:59.999999", {}, {}, {}, {}},
        {"8", {}, {}, {}, "0.0001", "12345.6789", {}, "1999-12-31 23:59:59.999999", {}, {}, {}, {}},
        {"9", {}, {}, {}, "00012345.67890000", "0.995", {}, "1583-10-15 00:00:00", {}, {}, {}, {}},
        {"10", {}, {}, {}, "-100000000000000000000", "-0.005", {}, "9999-12-31 23:59:59.999999", {}, {}, {}, {}},
        // Values longer than the tuple's gathering buffer, between short ones.
        {"11", "1", "2", "3", std::string(600, '7') + ".25", "4", "2001-01-01", "2001-01-01 01:01:01",
         "2001-01-01 01:01:01", std::string(5000, 'x') + "\t", "y", "z"},
    };
    std::string text, binary;
    for (const TRow& row : rows) {
        const TParams p = Params(row);
        // Every row here must be accepted in both forms; a false means a valid row would have been
        // left to the text.
        ASSERT_TRUE(Writer->AppendCopyLine(p, ColumnParams, TCopyFormat::Text, text));
        ASSERT_TRUE(Writer->AppendCopyLine(p, ColumnParams, TCopyFormat::Binary, binary)) << *row[0];
    }
    Copy("by_text", TCopyFormat::Text, text, rows.size());
    Copy("by_binary", TCopyFormat::Binary, binary, rows.size());
    EXPECT_EQ(Stored("by_binary"), Stored("by_text"));

    // A refused batch is stored again from its lines: read back, a binary
    // line gives values that store the same.
    std::string again;
    for (const TRow& row : rows) {
        std::string line;
        Writer->AppendCopyLine(Params(row), ColumnParams, TCopyFormat::Binary, line);
        TParams read = Writer->Params();
        // ReadCopyLine decodes the binary line into read with every column as a string, as Types
        // says, and that is appended as a text line.
        Writer->ReadCopyLine(line, ColumnParams, Types, TCopyFormat::Binary, read);
        Writer->AppendCopyLine(read, ColumnParams, TCopyFormat::Text, again);
    }
    Copy("read_back", TCopyFormat::Text, again, rows.size());
    EXPECT_EQ(Stored("read_back"), Stored("by_text"));
}

TEST_F(PgBinaryCopy, AValueWithoutABinaryFormLeavesTheRowToTheText)
{
    // Column, value: each is text the server may well take (or refuse) as
    // text, but that has no exact binary form here.
    const std::vector<std::pair<int, std::string>> cases = {
        {1, "32768"},
        {2, "2147483648"},
        {2, "+1"},
        {2, " 1"},
        {2, "1.0"},
        {3, "9223372036854775808"},
        {4, "1e5"},
        {4, "NaN"},
        {4, ""},
        {4, "1.2.3"},
        {4, "-"},
        {4, std::string(1001, '9')},
        {6, "2021-02-29"},
        {6, "0000-01-01"},
        {6, "2021-13-01"},
        {6, "2021-1-01"},
        {7, "2021-01-01 24:00:00"},
        {7, "2021-01-01 23:59:60"},
        {7, "2021-01-01 10:00:00.1234567"},
        {7, "2021-01-01T10:00:00"},
        {7, "2021-01-01 10:00"},
        {7, "2021-01-01 10:00:00."},
        {9, std::string("a\0b", 3)},
    };
    // Each case starts from a row of NULLs with id 1 and puts one value without a binary form into
    // one column.
    for (const auto& [column, value] : cases) {
        SCOPED_TRACE(std::to_string(column) + ": " + value);
        TParams p = Params({"1", {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}});
        p[column].SetString(value);
        std::string out = "kept";
        // A refused row returns false and leaves the output untouched, so the caller can send it
        // as text instead; the "kept" marker detects any partial write.
        EXPECT_FALSE(Writer->AppendCopyLine(p, ColumnParams, TCopyFormat::Binary, out));
        EXPECT_EQ(out, "kept");
    }
    // Also after a value longer than the tuple's gathering buffer.
    {
        // Column 9 already holds 5000 characters, more than the gathering buffer, when the bytes
        // in column 10 are refused, and the output must still be unchanged.
        TParams p = Params({"1", {}, {}, {}, {}, {}, {}, {}, {}, std::string(5000, 'x'), {}, {}});
        p[10].SetBytes("raw");
        std::string out = "kept";
        EXPECT_FALSE(Writer->AppendCopyLine(p, ColumnParams, TCopyFormat::Binary, out));
        EXPECT_EQ(out, "kept");
    }
    // Bytes go as the text form's hexadecimal.
    TParams p = Params({"1", {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}});
    // Bytes set on the text column have no binary form either; only the false return is checked
    // here.
    p[9].SetBytes("raw");
    std::string out;
    EXPECT_FALSE(Writer->AppendCopyLine(p, ColumnParams, TCopyFormat::Binary, out));
}
