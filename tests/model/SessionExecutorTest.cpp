// The session executor over units held in memory: what it reports, how it
// judges each unit, and how a stop ends the run.
#include "engine/MemoryUnit.h"
#include "engine/RunRecorders.h"
#include "support/TempDir.h"

#include "dac/UUniProvider.h"
#include "db/UDBObjectFactory.h"
#include "engine/UGridDataConverter.h"
#include "engine/ULogConvertOutputer.h"
#include "log/UExceptionReport.h"
#include "log/UExceptionStat.h"
#include "model/UConvertMiscOptions.h"
#include "model/UConvertRowsSelectOptions.h"
#include "model/UConvertSession.h"
#include "model/UConvertSessionExecutor.h"
#include "model/UConvertTypeOptions.h"
#include "model/UDBToDBSessionObjectFactory.h"
#include "model/UOptionsConvertItem.h"
#include "model/USessionKinds.h"
#include "support/OfflineSessions.h"
#include "util/UUserFolders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sys/stat.h>

namespace {

using namespace memunit;
using namespace runrec;

// One in-memory unit: its rows, an optional error that configuring it raises, whether it is
// structure only, and how many columns its writer accepts.
struct TFakeUnit {
    TFakeUnit(std::string name, std::vector<TRow> rows, std::string configError = "")
        : Name(std::move(name)), Rows(std::move(rows)), ConfigError(std::move(configError))
    {
    }
    std::string Name;
    std::vector<TRow> Rows;
    // ConfigOne raises this when set.
    std::string ConfigError;
    // Makes CanConvertCurrent false, so the unit moves no rows.
    bool StructOnly = false;
    // Fewer writer columns than read columns fail the unit's column check.
    int WriterColumns = 1;
};

// A session of table units whose rows are in memory; the unit noun of its
// convert type is "tables".
class TFakeSession : public TConvertSession {
public:
    // FItem starts on the empty placeholder reader and writer. Each ConfigOne rebinds it to that
    // unit's own pair.
    TFakeSession(TConvertSessionObjectFactory& factory, const std::string& convertType, std::vector<TFakeUnit> units,
                 const TTempDir& dir)
        : TConvertSession(factory, TConvertTypeOptions::FromConvertType(convertType)), Units(std::move(units)),
          FItem(FNoReader, FNoWriter, 0), FDir(dir)
    {
        ApplyFileSetting(TSessionKinds::GetSessionFileSetting(convertType));
    }

    int ItemCount() const override { return static_cast<int>(Units.size()); }
    // The index is recorded and made current before a possible throw. A failed unit therefore
    // still shows in Configured, and the name methods still report it, as in "source B".
    void ConfigOne(int index, const TRunSettings&) override
    {
        Configured.push_back(index);
        FCurrent = index;
        const TFakeUnit& u = Units[static_cast<std::size_t>(index)];
        if (!u.ConfigError.empty())
            throw ETabrelayError(u.ConfigError);
        // Each configured unit gets a new reader and writer, kept in configuration order. When a
        // unit's config throws, later writers shift down: with B failing, Writers[1] is C's. The
        // reader's bad file goes to the temp folder.
        Readers.push_back(std::make_unique<TMemoryReader>(u.Rows, static_cast<std::int32_t>(u.Rows.size()),
                                                          FDir.File(u.Name + "_bad.csv")));
        Writers.push_back(std::make_unique<TRecordingWriter>(u.WriterColumns));
        FItem.Use(*Readers.back(), *Writers.back());
    }
    // Records the units that reached their end. In the tests, failed units do not appear here.
    void AfterConvertOne(int index) override { Finished.push_back(index); }
    bool CanConvertCurrent() override { return !Unit().StructOnly; }
    std::string SourceItemName() const override { return Unit().Name; }
    std::string DestItemName() const override { return "dest_" + Unit().Name; }
    // The label listed for a unit that fails in conversion. A unit that fails in ConfigOne is
    // listed by its index instead.
    std::string UnitLabel() const override { return "Table: " + Unit().Name; }
    TConvertItem& Item() override { return FItem; }

    std::vector<TFakeUnit> Units;
    std::vector<int> Configured;
    std::vector<int> Finished;
    std::vector<std::unique_ptr<TMemoryReader>> Readers;
    std::vector<std::unique_ptr<TRecordingWriter>> Writers;

private:
    // at() throws std::out_of_range for an index outside the units.
    const TFakeUnit& Unit() const { return Units.at(static_cast<std::size_t>(FCurrent)); }

    // Declared before FItem, so they exist when FItem is constructed from them.
    TMemoryReader FNoReader{{}, 0, ""};
    TRecordingWriter FNoWriter{1};
    TFakeItem FItem;
    // Held by reference; the fixture declares Dir before Session, so Dir outlives it.
    const TTempDir& FDir;
    int FCurrent = 0;
};

// The log outputer's lines, kept instead of written to a file.
class TRecordingOutputer : public TLogConvertOutputer {
public:
    // Collects the lines in memory; the fixture clears them between runs where a test needs that.
    void WriteLine(const std::string& text) override { Lines.push_back(text); }
    std::vector<std::string> Lines;

    // The lines after `marker` (all lines when it is empty).
    std::vector<std::string> After(const std::string& marker) const
    {
        auto it = marker.empty() ? Lines.begin() : std::find(Lines.begin(), Lines.end(), marker);
        return it == Lines.end() ? std::vector<std::string>{} : std::vector<std::string>(std::next(it), Lines.end());
    }
    bool Has(const std::string& line) const { return std::find(Lines.begin(), Lines.end(), line) != Lines.end(); }
};

// One executor and outputer pair serves every run of a test. Each Run swaps in a new session and
// points the executor at it.
class SessionExecutor : public ::testing::Test {
protected:
    // Runs the units; returns Execute's result.
    bool Run(std::vector<TFakeUnit> units, const std::string& convertType = "TableSetToTable")
    {
        // Replaces the previous session, which frees its readers and writers.
        Session = std::make_unique<TFakeSession>(OfflineSessions(), convertType, std::move(units), Dir);
        Executor.SetSession(Session.get());
        Executor.SetOutputer(&Out);
        Executor.SetBatchOutputer(&Batch);
        return Executor.Execute();
    }

    TIsolatedHome Home;
    TTempDir Dir;
    std::unique_ptr<TFakeSession> Session;
    TRecordingOutputer Out;
    TRecordingBatch Batch;
    // Declared last, so it is destroyed first, while the session and outputers it points to still
    // exist.
    TConvertSessionExecutor Executor;
};

TEST_F(SessionExecutor, OneUnitGivesNoUnitTotals)
{
    // A TableToTable run has a single unit, so no tables summary follows "End Convert".
    EXPECT_TRUE(Run({{"A", Numbered(3)}}, "TableToTable"));
    // The writer has no description, so neither description is written.
    EXPECT_EQ(Out.Lines,
              (TLines{"Start Convert", "3 records    Elapsed: 00:00:00", "Total Convert Records: 3", "End Convert"}));
    EXPECT_TRUE(Executor.AllSucceeded());
    EXPECT_EQ(Executor.TotalRecords(), 3);
    EXPECT_EQ(Session->Writers[0]->Rows, Numbered(3));
    EXPECT_EQ(Session->Finished, (std::vector<int>{0}));
    // The batch calls come in this shape: reset, the unit count, source/status/rows/dest per unit,
    // then the total.
    EXPECT_EQ(Batch.Calls,
              (TLines{"reset", "count 1", "source A", "status Success", "rows 3", "dest dest_A", "total 3"}));
}

TEST_F(SessionExecutor, AFailedConfigFailsOnlyItsUnit)
{
    // A unit that fails to configure still lets Execute return true; the total is 7 = 3 + 4.
    EXPECT_TRUE(Run({{"A", Numbered(3)}, {"B", Numbered(9), "no such table"}, {"C", Numbered(4)}}));
    EXPECT_EQ(Out.After("End Convert"),
              (TLines{"Total 3 tables", "Converted 3 tables", "Succeeded 2 tables", "Failed (partly) 1 tables",
                      "Failed (partly) tables:", "Item on index: 1"}));
    EXPECT_TRUE(Out.Has("Total Convert Records: 7"));
    // The failure block is three consecutive lines; std::search finds them as a subsequence.
    const TLines failure = {"Convert Failed", "ConvertSessionExecutor.Convert ConvertSession.ConfigOne(1) Exception",
                            "no such table"};
    EXPECT_NE(std::search(Out.Lines.begin(), Out.Lines.end(), failure.begin(), failure.end()), Out.Lines.end());
    EXPECT_EQ(Session->Configured, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Session->Finished, (std::vector<int>{0, 2}));
    EXPECT_FALSE(Executor.AllSucceeded());
    EXPECT_EQ(Executor.FailedLabels().Items(), (TLines{"Item on index: 1"}));
    // A failed unit has no row count.
    EXPECT_EQ(Batch.Calls, (TLines{"reset", "count 3", "source A", "status Success", "rows 3", "dest dest_A",
                                   "source B", "status Failed", "dest dest_B", "source C", "status Success", "rows 4",
                                   "dest dest_C", "total 7"}));
}

TEST_F(SessionExecutor, AConverterErrorFailsTheUnitWithItsPlace)
{
    // One row with two cells against a writer that takes one.
    TFakeUnit wide{"W", {{"1", "2"}}};
    wide.WriterColumns = 1;
    EXPECT_TRUE(Run({wide, {"B", Numbered(2)}}));
    const TLines failure = {"Convert Failed", "ConvertSessionExecutor.Convert GridDataConverter.Execute Exception",
                            "ReadColumnCount: 2 > WriteColumnCount: 1, SourceOptions.SelectedColumnCount: 2, "
                            "SourceOptions.OriginColumnCount: 2. "};
    EXPECT_NE(std::search(Out.Lines.begin(), Out.Lines.end(), failure.begin(), failure.end()), Out.Lines.end());
    EXPECT_EQ(Executor.FailedLabels().Items(), (TLines{"Table: W"}));
    EXPECT_TRUE(Out.Has("Total Convert Records: 2"));
    // W never reached AfterConvertOne; only B, at index 1, did.
    EXPECT_EQ(Session->Finished, (std::vector<int>{1}));
}

TEST_F(SessionExecutor, RejectedRowsMakeAUnitPartlyAndItsRowsStillCount)
{
    std::vector<TRow> rows = Numbered(5);
    // Rows 0, 2 and 4 become {"wbad"}, which the test expects the writer to refuse. A writes 5 − 3
    // = 2, and with B's 4 the total is 6.
    rows[0] = rows[2] = rows[4] = TRow{"wbad"};
    EXPECT_TRUE(Run({{"A", rows}, {"B", Numbered(4)}}));
    EXPECT_TRUE(Out.Has("2 records    Elapsed: 00:00:00.  3 rows can not convert."));
    EXPECT_TRUE(Out.Has("Total Convert Records: 6"));
    EXPECT_EQ(Out.After("End Convert"), (TLines{"Total 2 tables", "Converted 2 tables", "Succeeded 1 tables",
                                                "Failed (partly) 1 tables", "Failed (partly) tables:", "Table: A"}));
    EXPECT_EQ(std::count_if(Out.Lines.begin(), Out.Lines.end(),
                            [](const std::string& l) { return l.rfind("Write Data Error, at:  Row ", 0) == 0; }),
              3);
    // Index 3 is A's status, after reset, count and "source A".
    EXPECT_EQ(Batch.Calls[3], "status Partly");
    EXPECT_EQ(Batch.Calls[4], "rows 2");
    EXPECT_FALSE(Executor.AllSucceeded());
}

TEST_F(SessionExecutor, StopDuringTheSecondOfFiveUnits)
{
    std::vector<TFakeUnit> units;
    for (const char* name : {"A", "B", "C", "D", "E"})
        units.push_back({name, Numbered(5)});
    // The converter's hook is called while rows move; it stops the run once the second unit's
    // writer holds 2 rows.
    Executor.Converter().ProcessMessages = [this] {
        if (Session->Configured.size() == 2 && Session->Writers.back()->Rows.size() == 2)
            Executor.Stop();
    };
    // A stopped run did not reach its end.
    EXPECT_FALSE(Run(units));
    EXPECT_EQ(Session->Configured, (std::vector<int>{0, 1}));
    EXPECT_EQ(Session->Writers[1]->Rows, Numbered(2));
    EXPECT_TRUE(Out.Has("Stopped"));
    // A and B were converted and B counts as partly done; total 7 = 5 + 2.
    EXPECT_EQ(Out.After("End Convert"), (TLines{"Total 5 tables", "Converted 2 tables", "Succeeded 1 tables",
                                                "Failed (partly) 1 tables", "Failed (partly) tables:", "Table: B"}));
    EXPECT_TRUE(Out.Has("Total Convert Records: 7"));
    EXPECT_FALSE(Executor.AllSucceeded());

    // The next run starts afresh.
    Executor.Converter().ProcessMessages = nullptr;
    Out.Lines.clear();
    EXPECT_TRUE(Run({{"A", Numbered(1)}, {"B", Numbered(1)}}));
    EXPECT_TRUE(Executor.AllSucceeded());
    EXPECT_TRUE(Out.Has("Converted 2 tables"));
}

TEST_F(SessionExecutor, AStructureOnlyUnitMovesNoRowAndSucceeds)
{
    // S has 8 rows but is structure only.
    TFakeUnit structOnly{"S", Numbered(8)};
    structOnly.StructOnly = true;
    // After a unit with rows and errors, whose figures must not be taken for its own.
    std::vector<TRow> rows = Numbered(4);
    // A's row 1 is refused, so A writes 3 and is partly done.
    rows[1] = TRow{"wbad"};
    EXPECT_TRUE(Run({{"A", rows}, structOnly}));
    EXPECT_EQ(Session->Writers[1]->Writes, 0);
    EXPECT_TRUE(Out.Has("Total Convert Records: 3"));
    EXPECT_EQ(Session->Finished, (std::vector<int>{0, 1}));
    EXPECT_EQ(Executor.FailedLabels().Items(), (TLines{"Table: A"}));
    // The first 6 calls belong to A (reset, count, then 4 per unit); S must report 0 rows and
    // success of its own.
    EXPECT_EQ(TLines(Batch.Calls.begin() + 6, Batch.Calls.end()),
              (TLines{"source S", "status Success", "rows 0", "dest dest_S", "total 3"}));
}

TEST_F(SessionExecutor, FileHeldByAnotherProgramGetsAHint)
{
    const std::string hint = "Please close data file if it is opened in other application.";
    struct TCase {
        std::string message;
        bool hinted;
    };
    // The hint follows error code 32 even when the message has spaces around it, and not 321 or 3.
    // Each message is raised as the unit's config error.
    for (const TCase& c : {TCase{"I/O error 32  ", true}, TCase{" I/O error 32", true}, TCase{"I/O error 321", false},
                           TCase{"I/O error 3", false}}) {
        Out.Lines.clear();
        Run({{"A", Numbered(1), c.message}});
        EXPECT_EQ(Out.Has(hint), c.hinted) << c.message;
        EXPECT_TRUE(Out.Has(c.message)) << c.message;
    }
}

TEST_F(SessionExecutor, AnErrorOutsideTheUnitsEndsTheRun)
{
    Session = std::make_unique<TFakeSession>(OfflineSessions(), "TableToTable",
                                             std::vector<TFakeUnit>{{"A", Numbered(1)}}, Dir);
    Executor.SetSession(Session.get());
    // Without an outputer to bind there is no run to report.
    Executor.SetOutputer(nullptr);
    EXPECT_FALSE(Executor.Execute());
    EXPECT_FALSE(Executor.AllSucceeded());
    EXPECT_TRUE(Session->Configured.empty());

    // A log that cannot be written: the run has no record and does not count as done.
    TLogConvertOutputer unwritable;
    // A log path inside a folder that does not exist.
    unwritable.LogFile = Dir.File("no such folder/run.log");
    Executor.SetOutputer(&unwritable);
    EXPECT_FALSE(Executor.Execute());
    EXPECT_FALSE(Executor.AllSucceeded());
}

TEST(ConvertItem, LimitsComeFromTheSessionsOptions)
{
    // With no options attached: no errors allowed, nothing skipped, and -1 to load every row.
    TOptionsConvertItem item;
    EXPECT_EQ(item.GetMaxErrorCount(), 0);
    EXPECT_EQ(item.SkipRows(), 0);
    EXPECT_EQ(item.LoadRows(), -1);
    EXPECT_TRUE(item.CanConvert());

    TConvertMiscOptions misc;
    misc.ErrorsToAllow = 7;
    item.MiscOptions = &misc;
    EXPECT_EQ(item.GetMaxErrorCount(), 7);

    TConvertRowsSelectOptions rows;
    rows.SkipRows = 3;
    rows.LoadRows = 40;
    item.RowsSelectOptions = &rows;
    // Rows are selected in "part" mode only, in any letter case.
    struct TCase {
        const char* mode;
        std::int32_t skip, load;
    };
    // Any mode other than "part", in whatever case, including "", ignores the skip and load
    // numbers.
    for (const TCase& c : {TCase{"All", 0, -1}, TCase{"", 0, -1}, TCase{"part", 3, 40}, TCase{"PART", 3, 40}}) {
        rows.LoadRowsType = c.mode;
        EXPECT_EQ(item.SkipRows(), c.skip) << c.mode;
        EXPECT_EQ(item.LoadRows(), c.load) << c.mode;
    }
}

TEST_F(SessionExecutor, AWindowRunKeepsTheSessionAndReportsErrorsOnce)
{
    // The file kept by a window run, under the user's application data folder.
    const std::string dump = AppDataFolder("Tabrelay") + "recent.uls";
    // Unattended: no copy of the session.
    Run({{"A", Numbered(1)}});
    EXPECT_FALSE(std::filesystem::exists(dump));

    Executor.WindowRun = true;
    std::vector<std::string> reports;
    // The handler captures `reports` by reference, so it is reset before the test ends.
    SetExceptionReportHandler([&](const std::string& message) { reports.push_back(message); });
    TExceptionStat::Start();
    // B fails to configure, yet the run still completes.
    EXPECT_TRUE(Run({{"A", Numbered(1)}, {"B", Numbered(1), "no such table"}}));
    // The parts of the session, private to the user.
    const std::string text = ReadWholeFile(dump);
    EXPECT_NE(text.find("ConvertType=TableSetToTable"), std::string::npos) << text;
    struct stat st {};
    ASSERT_EQ(stat(dump.c_str(), &st), 0);
    // Only the owner may read or write the kept session.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // One report for the whole run, however many units failed.
    EXPECT_EQ(reports, (TLines{"Convert Has Exception."}));
    EXPECT_FALSE(TExceptionStat::HasErrors());

    // A clean run shows nothing.
    EXPECT_TRUE(Run({{"A", Numbered(1)}}));
    // Still one report, so the clean run added none.
    EXPECT_EQ(reports.size(), 1u);
    TExceptionStat::Finish();
    SetExceptionReportHandler(nullptr);
}

} // namespace
