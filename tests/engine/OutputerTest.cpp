// Outputers and progress displays: the lines they write, the progress they
// show, and the grid of units.
#include "RunRecorders.h"
#include "support/TempDir.h"

#include "engine/UConvertStatus.h"
#include "engine/UDuration.h"
#include "engine/UGUIProgressMonitor.h"
#include "engine/UGridBatchOutputer.h"
#include "engine/ULogConvertOutputer.h"
#include "engine/UOutputLogView.h"
#include "engine/UProgressBatchOutputer.h"
#include "engine/UProgressConvertOutputer.h"
#include "engine/UProgressMonitorView.h"
#include "engine/UUnitGrid.h"
#include "util/UStringList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using namespace runrec;

// What the widgets would show.
struct TFakeView : TProgressMonitorView {
    void SetBarMaximum(int maximum) override { Maximum = maximum; }
    void SetBarPosition(int position) override { Position = position; }
    void SetStatusText(const std::string& text) override { Status = text; }
    void SetPercentText(const std::string& text) override { Percent = text; }
    void SetMessageText(const std::string& text) override { Message = text; }
    // Both start at -7 so that a test can tell a value that was never set from one set to 0.
    int Maximum = -7, Position = -7;
    std::string Status, Percent, Message;
};

struct TFakeLogView : TOutputLogView {
    void AddLine(const std::string& text) override { Lines.push_back(text); }
    void Clear() override { Lines.clear(); }
    TLines Lines;
};

// A unit that took 1 h 2 min 3 s (to the nearest second, whatever the test's own pace).
void FinishedUnit(TConvertStatus& s, std::int32_t converted, std::int32_t errors)
{
    s.TotalRows = converted + errors;
    s.ConvertedRows = converted;
    s.ErrorCount = errors;
    // Moving the start back by 3723000 ms makes the elapsed time 1 h 2 min 3 s once it is rounded
    // to the second.
    s.StartTick = TConvertStatus::CurrentTick() - 3723000;
}

TEST(Duration, FormatAndRemaining)
{
    struct TCase {
        double ms;
        const char* text;
    };
    // Durations round to the nearest second: 499 ms gives 0 s and 500 ms gives 1 s, and 59600 ms
    // rounds up to a full minute. A negative time shows as zero, and the hours field is not capped
    // at two digits.
    for (const TCase& c :
         {TCase{0, "00:00:00"}, TCase{499, "00:00:00"}, TCase{500, "00:00:01"}, TCase{59600, "00:01:00"},
          TCase{3723000, "01:02:03"}, TCase{-5, "00:00:00"}, TCase{99 * 3600000.0 + 3599000, "99:59:59"},
          TCase{100 * 3600000.0, "100:00:00"}, TCase{1234 * 3600000.0 + 61000, "1234:01:01"}})
        EXPECT_EQ(FormatDuration(c.ms), c.text) << c.ms;
    // After 10000 ms for 100 of 250 rows, the 150 rows left take 100 ms each, which makes 15000
    // ms. With no rows done, or with a total of -1 (unknown), the remaining time is 0.
    EXPECT_DOUBLE_EQ(RemainingMs(10000, 100, 250), 15000);
    EXPECT_DOUBLE_EQ(RemainingMs(10000, 250, 250), 0);
    EXPECT_DOUBLE_EQ(RemainingMs(10000, 0, 250), 0);
    EXPECT_DOUBLE_EQ(RemainingMs(10000, 100, -1), 0);
}

TEST(LogConvertOutputer, WritesErrorsMessagesAndOneLinePerUnit)
{
    TTempDir dir;
    TLogConvertOutputer out;
    out.LogFile = dir.File("run.log");
    TConvertStatus s;
    out.BindStatus(s);
    // Starting a unit and reporting progress write nothing to the log file.
    s.Start(); // nothing written
    s.FireProgress();
    s.ErrorText = "Write Data Error, at:  Row 2\r\nrefused";
    s.FireError();
    s.Message = "Maxinum error count (1) exceeded. ";
    s.FireMessage();
    FinishedUnit(s, 7, 2);
    s.SourceDesc = "Oracle: TR_SAMPLE.ORDERS";
    s.DestDesc = "Postgres: t.orders";
    // At the end of a unit, both descriptions are written first and then the count line; because
    // there were errors, the count line ends with ".  2 rows can not convert.".
    s.End();
    FinishedUnit(s, 5, 0);
    s.DestDesc.clear(); // one description alone is not written
    // Only the source description is set here, so neither description is written, and with no
    // errors the count line has no suffix.
    s.End();
    EXPECT_EQ(LogFileTexts(ReadWholeFile(out.LogFile)),
              (TLines{"Write Data Error, at:  Row 2\r\nrefused", "Maxinum error count (1) exceeded. ",
                      "Oracle: TR_SAMPLE.ORDERS", "Postgres: t.orders",
                      "7 records    Elapsed: 01:02:03.  2 rows can not convert.", "5 records    Elapsed: 01:02:03"}));

    // No file, no line.
    TLogConvertOutputer quiet;
    // The test only needs this call to return, with no file written.
    quiet.WriteLine("nowhere");
}

TEST(ProgressConvertOutputer, DrivesTheDisplayAndTheLogView)
{
    TTempDir dir;
    TFakeView view;
    TFakeLogView log;
    TProgressConvertOutputer out(view, &log);
    out.LogFile = dir.File("run.log");
    double now = 1000;
    // A fixed clock means the elapsed and remaining times depend only on how far the test moves
    // now.
    out.Monitor.Now = [&] { return now; };
    TConvertStatus s;
    out.BindStatus(s);

    s.TotalRows = 250;
    s.Start();
    // A total of 250 gives a step of 3, the rounded-up hundredth of the total.
    EXPECT_EQ(out.Monitor.Step, 3);
    EXPECT_EQ(view.Maximum, 250);
    EXPECT_EQ(view.Status, "0 records / 250 records    Elapsed: 00:00:00    Remaining: 00:00:00");
    now += 10000;
    // 100 is not a multiple of 3, so the display is not refreshed; 99 is a multiple and does
    // refresh it.
    s.ConvertedRows = 100; // not a multiple of the step: the display stays
    s.FireProgress();
    EXPECT_EQ(view.Position, 0);
    s.ConvertedRows = 99;
    s.FireProgress();
    EXPECT_EQ(view.Position, 99);
    // 99 of 250 is 39.6 %, which rounds to 40.
    EXPECT_EQ(view.Percent, "40 %");
    // 10000 ms for 99 rows leaves about 15250 ms for the other 151, which shows as 00:00:15.
    EXPECT_EQ(view.Status, "99 records / 250 records    Elapsed: 00:00:10    Remaining: 00:00:15");

    s.ErrorText = "Read Data Error, at:  Row 3\r\nunreadable";
    s.FireError();
    s.Message = "Maxinum error count (1) exceeded. ";
    // The message is held back and only shown when the unit ends.
    s.FireMessage(); // shown at the end
    EXPECT_EQ(view.Message, "");
    FinishedUnit(s, 240, 2);
    // FinishedUnit set the total to 242, so the test puts the total back to 250 for the
    // percentage.
    s.TotalRows = 250;
    s.SourceDesc = "src";
    s.DestDesc = "dst";
    s.End();
    const std::string line = "240 records,    Elapsed: 01:02:03.    src,    dst.    2 rows can not convert.";
    EXPECT_EQ(view.Status, line);
    EXPECT_EQ(view.Position, 240);
    // 240 of 250 rows gives 96 %.
    EXPECT_EQ(view.Percent, "96 %");
    // Because the unit had errors, the held message is prefixed with a pointer to the log.
    EXPECT_EQ(view.Message, "Error, please see log.    Maxinum error count (1) exceeded. ");
    const TLines lines = {"Read Data Error, at:  Row 3\r\nunreadable", line};
    // The log view and the log file get the error text and the final line, but not the message.
    EXPECT_EQ(log.Lines, lines);
    EXPECT_EQ(LogFileTexts(ReadWholeFile(out.LogFile)), lines);

    // A clean unit without descriptions: no message.
    view.Message.clear();
    s.Start();
    FinishedUnit(s, 5, 0);
    s.SourceDesc.clear();
    s.End();
    // Without descriptions, the line stops after the elapsed time and its trailing separator.
    EXPECT_EQ(view.Status, "5 records,    Elapsed: 01:02:03.    ");
    EXPECT_EQ(view.Message, "");

    // Clearing empties the log view and resets the text and the bar of the display.
    out.Clear();
    EXPECT_TRUE(log.Lines.empty());
    EXPECT_EQ(view.Status, "");
    EXPECT_EQ(view.Percent, "");
    EXPECT_EQ(view.Position, 0);
}

TEST(ProgressConvertOutputer, StepKeepsRefreshesFew)
{
    struct TCase {
        std::int32_t total, step;
    };
    // The step is the total divided by 100 and rounded up, at least 1 and at most 100: 101 gives
    // 2, and 10001 would give 101 but is capped at 100.
    for (const TCase& c : {TCase{-1, 1}, TCase{0, 1}, TCase{50, 1}, TCase{99, 1}, TCase{100, 1}, TCase{101, 2},
                           TCase{250, 3}, TCase{10000, 100}, TCase{10001, 100}, TCase{2000000, 100}})
        EXPECT_EQ(TProgressConvertOutputer::ProgressStep(c.total), c.step) << c.total;
}

TEST(GUIProgressMonitor, UnknownTotalGrowsTheBar)
{
    TFakeView view;
    TGUIProgressMonitor monitor(view);
    monitor.Now = [] { return 5000.0; };
    monitor.StartTick = 0;
    // An unknown total starts the bar with a maximum of 0.
    monitor.SetTotal(-1);
    EXPECT_TRUE(monitor.TotalUnknown());
    EXPECT_EQ(view.Maximum, 0);
    monitor.Update(40);
    EXPECT_EQ(view.Status, "40 records / > 40 records    Elapsed: 00:00:05    Remaining: 00:00:00");
    EXPECT_EQ(view.Percent, "");
    // Each update makes the bar one longer than the position, so it is never shown as full: 40
    // rows give a maximum of 41.
    EXPECT_EQ(view.Maximum, 41);
    EXPECT_EQ(view.Position, 40);
    // Finishing sets the bar to the final count, so it ends full.
    monitor.Finish(45);
    EXPECT_EQ(view.Maximum, 45);
    EXPECT_EQ(view.Position, 45);

    // A known total clamps the bar; a step of 0 counts as 1.
    monitor.SetTotal(10);
    monitor.Step = 0;
    // The position is clamped to the total of 10, but the percentage is not, so 12 of 10 shows
    // "120 %".
    monitor.Update(12);
    EXPECT_EQ(view.Position, 10);
    EXPECT_EQ(view.Percent, "120 %");
    monitor.ShowStatus("done");
    monitor.AppendStatus("Total Records: 3");
    // Appended status text is joined to the existing text with four spaces.
    EXPECT_EQ(view.Status, "done    Total Records: 3");
}

TEST(ProgressBatchOutputer, CountsUnitsThatWereNotFailed)
{
    TFakeView view;
    TProgressBatchOutputer batch(view, "tables");
    batch.Monitor.Now = [] { return 0.0; };
    batch.Reset();
    batch.SetItemCount(3);
    EXPECT_EQ(view.Maximum, 3);
    // A failed unit is not counted as done, so three units make the position 2.
    for (const char* outcome : {"Success", "Failed", "Partly"}) {
        batch.SetItemSource("T");
        batch.SetItemStatus(outcome);
        if (std::string(outcome) != "Failed")
            batch.SetItemRows(5);
        batch.SetItemDest("D");
    }
    EXPECT_EQ(view.Position, 2);
    EXPECT_EQ(view.Status, "2 tables / 3 tables    Elapsed: 00:00:00    Remaining: 00:00:00");
    batch.SetTotalRecords(10);
    EXPECT_EQ(view.Status, "2 tables / 3 tables    Elapsed: 00:00:00    Remaining: 00:00:00    Total Records: 10");
    batch.ShowMessage("note");
    EXPECT_EQ(view.Message, "note");
    // Resetting clears the display back to a position of 0 and empty status text.
    batch.Reset();
    EXPECT_EQ(view.Position, 0);
    EXPECT_EQ(view.Status, "");
}

// Columns: 0 source, 1 status, 2 rows, 3 destination (a list column).
struct TFakeGrid : TUnitGrid {
    explicit TFakeGrid(std::vector<TLines> rows) : Rows(std::move(rows)) {}
    int RowCount() const override { return static_cast<int>(Rows.size()); }
    std::string Cell(int column, int row) const override { return Rows.at(row).at(column); }
    void SetCell(int column, int row, const std::string& text) override { Rows.at(row).at(column) = text; }
    bool IsListColumn(int column) const override { return column == 3; }
    bool HasChoice(int, const std::string& text) const override
    {
        return std::find(Choices.begin(), Choices.end(), text) != Choices.end();
    }
    void AddChoice(int, const std::string& text) override { Choices.push_back(text); }
    std::vector<TLines> Rows;
    TLines Choices{"To Be Created"};
};

TEST(GridBatchOutputer, FillsTheRowOfTheSource)
{
    TFakeGrid grid({{"CUSTOMERS", "old", "9", ""}, {"orders", "", "", ""}, {"Orders", "", "", ""}});
    TGridBatchOutputer batch(grid, 0, 1, 2, 3);
    batch.Reset();
    // Resetting blanks the status, rows and destination of every row but keeps each source name.
    EXPECT_EQ(grid.Rows[0], (TLines{"CUSTOMERS", "", "", ""}));

    // The exact name first, then the first that matches ignoring case.
    batch.SetItemSource("Orders");
    batch.SetItemStatus("Success");
    batch.SetItemRows(5);
    batch.SetItemDest("orders_new");
    // The exact name "Orders" picks row 2 even though row 1, "orders", comes first and matches
    // when case is ignored.
    EXPECT_EQ(grid.Rows[2], (TLines{"Orders", "Success", "5", "orders_new"}));
    // A destination that is not yet a choice of the list column is added as a choice.
    EXPECT_EQ(grid.Choices, (TLines{"To Be Created", "orders_new"}));
    // No row matches "ORDERS" exactly, so the first row that matches ignoring case, row 1, is
    // filled.
    batch.SetItemSource("ORDERS");
    batch.SetItemStatus("Failed");
    batch.SetItemDest("To Be Created");
    EXPECT_EQ(grid.Rows[1], (TLines{"orders", "Failed", "", "To Be Created"}));
    // "To Be Created" is already a choice, so it is not added a second time.
    EXPECT_EQ(grid.Choices.size(), 2u);

    // An unknown source writes into no row, not into the last one's.
    batch.SetItemSource("NOWHERE");
    batch.SetItemStatus("Partly");
    batch.SetItemRows(1);
    EXPECT_EQ(grid.Rows[1], (TLines{"orders", "Failed", "", "To Be Created"}));
    EXPECT_EQ(grid.Rows[2], (TLines{"Orders", "Success", "5", "orders_new"}));

    // Without a destination column the destination is not shown.
    TGridBatchOutputer noDest(grid, 0, 1, 2, -1);
    noDest.SetItemSource("CUSTOMERS");
    noDest.SetItemDest("elsewhere");
    EXPECT_EQ(grid.Rows[0][3], "");
}

TEST(GridBatchOutputer, StatusColours)
{
    using C = TGridBatchOutputer::TColour;
    EXPECT_EQ(TGridBatchOutputer::StatusColour("Failed"), (C{255, 0, 0}));
    EXPECT_EQ(TGridBatchOutputer::StatusColour("Partly"), (C{128, 0, 128}));
    EXPECT_EQ(TGridBatchOutputer::StatusColour("Success"), (C{0, 128, 0}));
    // The match is case-sensitive: "success" gets the same colour as any other unknown status.
    for (const char* other : {"", "success", "Running"})
        EXPECT_EQ(TGridBatchOutputer::StatusColour(other), (C{128, 128, 0})) << other;
}

} // namespace
