/*
 * Tests the grid data converter by running whole units over rows held in memory, through a memory
 * reader, a recording writer and a fake convert item, then checking the written rows, the status
 * figures, the texts given to the status callbacks and the bad-record file. TUnit wires one
 * reader, writer and item to a converter that runs at once. RunUnit does the same for units that
 * may batch their writes, stop early or fail while reading, and gathers all results into a
 * TOutcome so two runs compare as one value. The deferring writer stores rows only when a batch
 * fills or on Flush, which lets the last tests require that late refusals leave the same rows,
 * file, events and figures as refusals told at once.
 */
#include "MemoryUnit.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

#include "engine/UGridDataConverter.h"
#include "util/UFileIO.h"
#include "util/UStrUtils.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace {

using namespace memunit;

// One unit over the given rows, with the converter kept for inspection.
struct TUnit {
    // Declared first so it is built before Reader, whose initializer asks it for the bad-file
    // path; reordering the members would use an unbuilt directory.
    TTempDir Dir;
    TMemoryReader Reader;
    // Comes after Reader because its column count is taken from the reader in the initializer
    // list.
    TRecordingWriter Writer;
    TFakeItem Item;
    TGridDataConverter Converter;

    TUnit(std::vector<TRow> rows, std::int32_t count, std::int32_t maxErrors = 0)
        : Reader(std::move(rows), count, Dir.File("bad.csv")), Writer(Reader.ColumnCount()),
          Item(Reader, Writer, maxErrors)
    {
        // The converter only borrows the item; both live in this struct, so the pointer stays
        // valid for the unit's whole run.
        Converter.ConvertItem = &Item;
    }
    // A missing bad file reads as an empty string, so "no file" and "empty file" look the same
    // here.
    std::string BadFile() const { return ReadFileBytes(Dir.File("bad.csv")).value_or(""); }
};

TEST(GridDataConverter, WritesEveryRowAndCarriesNull)
{
    // Row 2 holds NULL and row 3 an empty string, so the check below tells the two apart.
    const std::vector<TRow> rows = {{"1", "a"}, {"2", std::nullopt}, {"3", ""}};
    TUnit u(rows, 3);
    EXPECT_TRUE(u.Converter.Execute());
    // An empty string stays empty and NULL stays NULL.
    EXPECT_EQ(u.Writer.Rows, rows);
    EXPECT_EQ(u.Converter.Status().ConvertedRows, 3);
    EXPECT_EQ(u.Converter.Status().TotalRows, 3);
    EXPECT_EQ(u.Converter.Status().ErrorCount, 0);
    EXPECT_EQ(u.Converter.Status().SourceDesc, "memory");
}

TEST(GridDataConverter, AWiderWriterGetsNullBeyondTheReadColumns)
{
    TTempDir dir;
    TMemoryReader reader(Numbered(2), 2, dir.File("bad.csv"));
    TRecordingWriter writer(3);
    // With per-record clearing off, the NULLs expected in columns 1 and 2 cannot come from the
    // writer emptying its record.
    writer.ClearsEachRecord = false;
    TFakeItem item(reader, writer, 0);
    TGridDataConverter converter;
    converter.ConvertItem = &item;
    converter.Execute();
    // Numbered rows have one column, so columns 1 and 2 lie beyond what the reader gives.
    EXPECT_EQ(writer.Rows, (std::vector<TRow>{{"1", std::nullopt, std::nullopt}, {"2", std::nullopt, std::nullopt}}));
}

TEST(GridDataConverter, FailedRowIsCountedReportedAndSkipped)
{
    struct TCase {
        const char* what;
        std::string badCell;
        std::string report;
        bool inBadFile;
    };
    // The bad cell's text chooses where the fake fails: "rbad" on reading, "sbad" on setting the
    // value, "wbad" on writing. A read failure never reaches the bad file. In the long case the
    // value has 4 + 5000 = 5004 bytes, so the report keeps "wbad" and 996 'v' characters, 1000 in
    // all.
    const TCase cases[] = {
        {"read", "rbad", "Read Data Error, at:  Row 2\r\nunreadable", false},
        {"set value", "sbad", "Set Value Error, at Row 2, Col: 1 [B], Value: sbad\r\ncannot convert", true},
        // The write report shows every value trimmed.
        {"write", " wbad ",
         "Write Data Error, at:  Row 2\r\nCol: 0  Value: 2  Length: 1\r\nCol: 1  Value: wbad  Length: 4\r\n"
         "\r\nrefused",
         true},
        // A large value is cut to 1 000 characters in the report, its length told.
        {"long write", "wbad" + std::string(5000, 'v'),
         "Write Data Error, at:  Row 2\r\nCol: 0  Value: 2  Length: 1\r\nCol: 1  Value: wbad" + std::string(996, 'v') +
             "... (cut, 5004 bytes in all)  Length: 5004\r\n\r\nrefused",
         true},
    };
    for (const TCase& c : cases) {
        // A fresh unit per case, with the failing cell always in row 2 between two good rows.
        TUnit u({{"1", "x"}, {"2", c.badCell}, {"3", "z"}}, 3);
        std::vector<std::string> reports;
        // Every error text is collected: the first is the failure report, and the last, when the
        // row went to the bad file, points to that file.
        u.Converter.Status().OnError = [&](TConvertStatus& s) { reports.push_back(s.ErrorText); };
        u.Converter.Execute();
        ASSERT_FALSE(reports.empty()) << c.what;
        EXPECT_EQ(reports[0], c.report) << c.what;
        EXPECT_EQ(u.Converter.Status().ErrorCount, 1) << c.what;
        EXPECT_EQ(u.Converter.Status().ConvertedRows, 2) << c.what;
        // Rows 1 and 3 are still written, so one failed row does not end the unit.
        EXPECT_EQ(u.Writer.Rows, (std::vector<TRow>{{"1", "x"}, {"3", "z"}})) << c.what;
        const std::string bad = u.BadFile();
        // The bad file holds the quoted key of row 2 only when the row was read; good row 1 never
        // appears in it.
        EXPECT_EQ(bad.find("\"2\"") != std::string::npos, c.inBadFile) << c.what << ": " << bad;
        EXPECT_EQ(bad.find("\"1\""), std::string::npos) << c.what;
        if (c.inBadFile) {
            // The last report tells the user where the rejected row went.
            EXPECT_EQ(reports.back(), "On record index 4, Please see the Bad File: " + u.Dir.File("bad.csv") + ".")
                << c.what;
        }
    }
}

TEST(GridDataConverter, ErrorLimitIsStrictlyGreater)
{
    struct TCase {
        std::int32_t limit;
        int failing; // leading rows of 20 that fail
        std::int32_t errors;
        int writes;
        bool stopped;
    };
    // A limit of 10 allows ten failures; the eleventh stops the unit after 11 write calls and one
    // message. Writes counts refused calls too, so ten failures among 20 rows still give 20. Zero
    // and negative limits never stop the unit.
    const TCase cases[] = {
        {10, 10, 10, 20, false}, // ten failures pass
        {10, 20, 11, 11, true},  // stops after the eleventh
        {0, 20, 20, 20, false},  // no limit
        {-1, 20, 20, 20, false},
    };
    for (const TCase& c : cases) {
        // Failing rows come first, so a stop lands before any good row is written.
        std::vector<TRow> rows = Fill(c.failing, "wbad");
        for (const TRow& r : Fill(20 - c.failing, "ok"))
            rows.push_back(r);
        TUnit u(rows, 20, c.limit);
        int messages = 0;
        u.Converter.Status().OnMessage = [&](TConvertStatus&) { ++messages; };
        u.Converter.Execute();
        const TConvertStatus& s = u.Converter.Status();
        EXPECT_EQ(s.ErrorCount, c.errors) << c.limit << "/" << c.failing;
        EXPECT_EQ(u.Writer.Writes, c.writes) << c.limit << "/" << c.failing;
        EXPECT_EQ(messages, c.stopped ? 1 : 0) << c.limit << "/" << c.failing;
        EXPECT_EQ(s.Message, c.stopped ? "Maxinum error count (10) exceeded. " : "") << c.limit;
    }
}

TEST(GridDataConverter, RowSelectionWithKnownAndUnknownCounts)
{
    struct TCase {
        std::int32_t count; // claimed; the source really has 10 rows
        std::int32_t skip;
        std::int32_t load;
        std::int32_t total;
        std::vector<TRow> written;
    };
    // The source always has 10 rows. A count of -1 is unknown and reading runs to the end; a count
    // of 5 stops after 5 rows. Load -1 takes every remaining row and load 0 takes none. With skip
    // 8 and load 5 only rows 9 and 10 remain, so the total becomes 2.
    const TCase cases[] = {
        {10, 0, -1, 10, Numbered(10)},        {5, 0, -1, 5, Numbered(5)}, // rows added after counting are not read
        {-1, 0, -1, 10, Numbered(10)},        {10, 0, 3, 3, Numbered(3)},           {-1, 0, 3, 3, Numbered(3)},
        {10, 2, 3, 3, {{"3"}, {"4"}, {"5"}}}, {-1, 2, 3, 3, {{"3"}, {"4"}, {"5"}}}, {10, 8, 5, 2, {{"9"}, {"10"}}},
        {-1, 8, 5, 2, {{"9"}, {"10"}}},       {-1, 8, -1, 2, {{"9"}, {"10"}}},      {10, 0, 0, 0, {}},
    };
    for (const TCase& c : cases) {
        TUnit u(Numbered(10), c.count);
        u.Item.Skip = c.skip;
        u.Item.Load = c.load;
        u.Converter.Execute();
        const std::string what = std::to_string(c.count) + "/" + std::to_string(c.skip) + "/" + std::to_string(c.load);
        EXPECT_EQ(u.Writer.Rows, c.written) << what;
        // Rows are numbered from 1 again after the skipped ones.
        EXPECT_EQ(u.Converter.Status().ConvertedRows, static_cast<std::int32_t>(c.written.size())) << what;
        EXPECT_EQ(u.Converter.Status().TotalRows, c.total) << what;
    }
}

TEST(GridDataConverter, SkippingEveryCountedRowFails)
{
    // Skipping as many rows as the count claims raises ETabrelayError before any row is written.
    TUnit u(Numbered(10), 10);
    u.Item.Skip = 10;
    try {
        u.Converter.Execute();
        FAIL() << "no error";
    } catch (const ETabrelayError& e) {
        EXPECT_STREQ(e.what(), "Error: Skip rows (10) >= Total rows (10)");
    }
    EXPECT_EQ(u.Writer.Writes, 0);
}

TEST(GridDataConverter, StopEndsTheUnitBetweenRows)
{
    TUnit u(Numbered(10), 10);
    std::vector<std::string> order;
    // Progress is reported after each written row, and then the UI hook runs, as the expected
    // order shows.
    u.Converter.Status().OnProgress = [&](TConvertStatus& s) {
        order.push_back("p" + std::to_string(s.ConvertedRows));
    };
    u.Converter.ProcessMessages = [&] {
        order.push_back("ui");
        // Stop is called once two rows are written; the converter checks for it between rows, so
        // no third row follows.
        if (u.Writer.Rows.size() == 2)
            u.Converter.Stop();
    };
    bool ended = false;
    // OnEnd still runs for a stopped unit.
    u.Converter.Status().OnEnd = [&](TConvertStatus&) { ended = true; };
    u.Converter.Execute();
    EXPECT_TRUE(u.Converter.IsStopped());
    EXPECT_EQ(u.Writer.Rows, Numbered(2));
    EXPECT_EQ(order, (std::vector<std::string>{"p1", "ui", "p2", "ui"}));
    // A stopped unit keeps the counted total.
    EXPECT_EQ(u.Converter.Status().TotalRows, 10);
    EXPECT_TRUE(ended);
}

// Stores rows in batches: Write keeps the row, and a full batch (or Flush)
// stores what it keeps, telling of each refused row late.
class TDeferringWriter : public TRecordingWriter {
public:
    TDeferringWriter(int columns, std::size_t batch) : TRecordingWriter(columns), FBatch(batch) {}
    // Reports deferring only once a rejection callback is set, so without one the converter treats
    // the writer as writing at once.
    bool DefersWrites() override { return static_cast<bool>(OnRowRejected); }
    int PendingRows() override { return static_cast<int>(FPending.size()); }
    void Write() override
    {
        // Counts the call now, although the row is stored or refused only at the next flush.
        ++Writes;
        FPending.push_back(Current());
        if (FPending.size() >= FBatch)
            Flush();
    }
    void Flush() override
    {
        // The index given to the callback is the row's place in the pending batch, not in the
        // unit.
        for (std::size_t i = 0; i < FPending.size(); ++i) {
            if (!Refused(FPending[i])) {
                Rows.push_back(FPending[i]);
            } else if (!OnRowRejected(static_cast<int>(i), "refused")) {
                break;
            }
        }
        FPending.clear();
    }
    // Flushes the last partial batch; for 13 rows in batches of 5, the final 3 are stored here.
    void AfterWork() override { Flush(); }

private:
    std::size_t FBatch;
    std::vector<TRow> FPending;
};

// What a unit leaves: stored rows, bad-record file, events, final figures.
struct TOutcome {
    std::vector<TRow> Rows;
    std::string BadFile;
    std::vector<std::string> Events;
    // Minus one marks figures OnEnd never set.
    std::int32_t Errors = -1, Converted = -1, Total = -1;
    bool operator==(const TOutcome&) const = default;
};

// A batch of 0 picks the writer that writes at once; stopAfter 0 never stops, since the counter
// starts at 1; failAt is handed to the reader's FailNextAt.
TOutcome RunUnit(const std::vector<TRow>& rows, std::int32_t maxErrors, std::size_t batch, int stopAfter,
                 std::int32_t failAt)
{
    TTempDir dir;
    TMemoryReader reader(rows, static_cast<std::int32_t>(rows.size()), dir.File("bad.csv"));
    reader.FailNextAt = failAt;
    std::unique_ptr<TRecordingWriter> writer = batch ? std::make_unique<TDeferringWriter>(reader.ColumnCount(), batch)
                                                     : std::make_unique<TRecordingWriter>(reader.ColumnCount());
    TFakeItem item(reader, *writer, maxErrors);
    TGridDataConverter converter;
    converter.ConvertItem = &item;
    TOutcome out;
    auto event = [&](const std::string& text) {
        // The folder differs between runs; the texts must not otherwise.
        out.Events.push_back(ReplaceAll(text, dir.Path(), "<dir>"));
    };
    converter.Status().OnError = [&](TConvertStatus& s) { event("error: " + s.ErrorText); };
    converter.Status().OnMessage = [&](TConvertStatus& s) { event("message: " + s.Message); };
    converter.Status().OnEnd = [&](TConvertStatus& s) {
        out.Errors = s.ErrorCount;
        out.Converted = s.ConvertedRows;
        out.Total = s.TotalRows;
    };
    int handled = 0;
    converter.ProcessMessages = [&] {
        if (++handled == stopAfter)
            converter.Stop();
    };
    // A unit failure becomes a "failed:" event, so failed runs still yield an outcome to compare.
    try {
        converter.Execute();
    } catch (const ETabrelayError& e) {
        // The unit failed; the rows written before the failure stay written.
        out.Events.push_back(std::string("failed: ") + e.what());
    }
    out.Rows = writer->Rows;
    out.BadFile = ReadFileBytes(dir.File("bad.csv")).value_or("<none>");
    return out;
}

TEST(GridDataConverter, ABadFileThatCannotBeWrittenFailsTheUnit)
{
    // More refused rows than a file may hold: the unit fails with the
    // file's name and reason, and never points to the file as complete.
    std::vector<TRow> rows;
    // 200 refused rows of over 100 bytes each cannot fit in the 4096 bytes allowed below.
    for (int i = 1; i <= 200; ++i)
        rows.push_back({std::to_string(i), "wbad " + std::string(100, 'x')});
    for (const std::size_t batch : {std::size_t{0}, std::size_t{7}}) {
        TOutcome out;
        {
            // The size limit holds only inside this block, around the run itself.
            TFileSizeLimit fullDisk(4096);
            out = RunUnit(rows, 0, batch, 0, 0);
        }
        const std::string what = "batch " + std::to_string(batch);
        ASSERT_FALSE(out.Events.empty()) << what;
        const std::string& failure = out.Events.back();
        EXPECT_EQ(failure.rfind("failed: Rejected rows could not be kept in the bad file ", 0), 0u) << what;
        // The failure names the bad file followed by the system's text for EFBIG.
        EXPECT_NE(failure.find("bad.csv\": " + std::string(std::strerror(EFBIG))), std::string::npos) << failure;
        for (const std::string& e : out.Events)
            EXPECT_EQ(e.find("Please see the Bad File"), std::string::npos) << what << ": " << e;
        // Reading stopped soon after the file failed.
        EXPECT_LT(out.Errors, 200) << what;
    }
}

TEST(GridDataConverter, LateRefusalsLookLikeRefusalsAtOnce)
{
    // Refusals in the first row, two in a row, conversion and read errors
    // while refused rows wait, and the last row.
    const std::vector<TRow> rows = {{"1", "wbad"},  {"2", "b"},    {"3", "c"},    {"4", "wbad"}, {"5", "wbad"},
                                    {"6", "f"},     {"7", "sbad"}, {"8", "wbad"}, {"9", "rbad"}, {"10", "j"},
                                    {"11", "wbad"}, {"12", "l"},   {"13", "wbad"}};
    // 8 limits by 6 stop-or-fail settings by 5 batch sizes give 240 pairs of runs. A batch of 1
    // flushes at each row; a batch of 20 exceeds the 13 rows, so every refusal waits for
    // AfterWork.
    for (const std::int32_t limit : {0, 1, 2, 3, 4, 5, 6, 7})
        for (const auto& [stopAfter, failAt] : {std::pair{0, 0}, {3, 0}, {7, 0}, {12, 0}, {0, 6}, {0, 12}})
            for (const std::size_t batch :
                 {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{5}, std::size_t{20}}) {
                const std::string what = "limit " + std::to_string(limit) + ", stop after " +
                                         std::to_string(stopAfter) + ", reading fails at " + std::to_string(failAt) +
                                         ", batch " + std::to_string(batch);
                const TOutcome atOnce = RunUnit(rows, limit, 0, stopAfter, failAt);
                const TOutcome late = RunUnit(rows, limit, batch, stopAfter, failAt);
                EXPECT_EQ(late.Rows, atOnce.Rows) << what;
                EXPECT_EQ(late.BadFile, atOnce.BadFile) << what;
                EXPECT_EQ(late.Events, atOnce.Events) << what;
                EXPECT_EQ(late.Errors, atOnce.Errors) << what;
                EXPECT_EQ(late.Converted, atOnce.Converted) << what;
                EXPECT_EQ(late.Total, atOnce.Total) << what;
            }
}

TEST(ConvertStatus, FixTotalRowsOnlyForACleanRun)
{
    struct TCase {
        std::int32_t total, converted, errors, expected;
    };
    // A run without errors sets the total to the converted rows (10 becomes 7, -1 becomes 4); with
    // one error the total 10 is kept.
    const TCase cases[] = {{10, 7, 0, 7}, {10, 7, 1, 10}, {-1, 4, 0, 4}, {5, 5, 0, 5}};
    for (const TCase& c : cases) {
        TConvertStatus s;
        s.TotalRows = c.total;
        s.ConvertedRows = c.converted;
        s.ErrorCount = c.errors;
        s.FixTotalRows();
        EXPECT_EQ(s.TotalRows, c.expected) << c.total << "/" << c.converted << "/" << c.errors;
    }
}

} // namespace
