// The batch write method must be indistinguishable from the one-row method
// except in speed: each unit runs through the row converter into the test
// PostgreSQL once per method (chosen through config.ini), and the targets,
// bad-record files, error counts, figures and events must be identical.
#include "dac/UConnection.h"
#include "dac/UQuery.h"
#include "db/UDBObjectFactory.h"
#include "engine/UConvertItem.h"
#include "engine/UDBConvertObjectFactory.h"
#include "engine/UDBTableStruct.h"
#include "engine/UDataReader.h"
#include "engine/UGridDataConverter.h"
#include "engine/UUniDBWriter.h"
#include "settings/URunSettings.h"
#include "support/DbConnect.h"
#include "support/ScratchSchema.h"
#include "support/TempDir.h"
#include "support/TestEnv.h"
#include "util/UFileIO.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using TCell = std::optional<std::string>; // nullopt is NULL
using TRow = std::vector<TCell>;

class TMemoryReader : public TDataReader {
public:
    TMemoryReader(const std::vector<TRow>& rows, std::string badFile) : FRows(rows), FBadFile(std::move(badFile)) {}
    std::string ClassName() const override { return "TMemoryReader"; }
    void Open() override { FRecNo = 1; }
    void Close() override {}
    void GotoIndex(std::int32_t n) override { FRecNo = n; }
    bool HasNext() override { return FRecNo <= static_cast<std::int32_t>(FRows.size()); }
    void Next() override { ++FRecNo; }
    std::string ColumnName(int i) override { return "C" + std::to_string(i); }
    std::string Value(int i) override { return Cell(i).value_or(""); }
    bool IsNull(int i) override { return !Cell(i).has_value(); }
    std::int32_t RecordCount() override { return static_cast<std::int32_t>(FRows.size()); }
    int ColumnCount() override { return static_cast<int>(FRows.at(0).size()); }
    std::string Description() const override { return "memory"; }
    std::string BadFileName() override { return FBadFile; }
    bool FiltersValues() const override { return Filters; }
    // Makes the converter read the raw values again for the rows it keeps.
    bool Filters = false;

private:
    const TCell& Cell(int i) const
    {
        return FRows.at(static_cast<std::size_t>(FRecNo - 1)).at(static_cast<std::size_t>(i));
    }
    const std::vector<TRow>& FRows;
    std::string FBadFile;
};

class TItem : public TConvertItem {
public:
    TItem(TDataReader& reader, TDataWriter& writer, std::int32_t maxErrors) : FMaxErrors(maxErrors)
    {
        FDataReader = &reader;
        FDataWriter = &writer;
    }
    void Prepare() override {}
    std::int32_t GetMaxErrorCount() const override { return FMaxErrors; }

private:
    std::int32_t FMaxErrors;
};

// What a unit leaves behind.
struct TOutcome {
    std::string Target;
    std::string BadFile;
    bool BadFileExists = false;
    // Every ErrorText and Message in the order the events came.
    std::vector<std::string> Events;
    std::int32_t ErrorCount = 0, ConvertedRows = 0, TotalRows = 0;
    std::string WriteMethod;
};

struct TCase {
    std::string Name;
    std::string Mode;
    std::int32_t MaxErrors;
    // A format makes the date column a conversion in the statement, so an
    // insert cannot use COPY.
    std::string DayFormat;
};

class BatchWrite : public ::testing::Test {
protected:
    void SetUp() override
    {
        TABRELAY_REQUIRE_PG(pg);
        Scratch.Create(pg);
        Factory = ConnectPostgresFactory(pg);
        C().ExecSQL("set time zone 'UTC'");
    }
    TConnection& C() { return Factory->GetConnection(); }

    static TRunSettings SettingsFor(const std::string& method, int batchRows)
    {
        TRunSettings settings;
        settings.WriteMethod =
            method == "batch" ? TRunSettings::TWriteMethod::Batch : TRunSettings::TWriteMethod::OneByOne;
        settings.BatchRows = batchRows;
        return settings;
    }

    std::string Rows(const std::string& sql)
    {
        std::string text;
        for (const std::string& row : QueryRows(C(), sql, "<null>"))
            text += row + ";\n";
        return text;
    }

    // Creates the table afresh (with `setup` run after), then converts the rows into it.
    TOutcome Run(const std::string& method, const std::string& table, const std::string& ddl, const std::string& setup,
                 const std::vector<TRow>& rows, const TCase& c, int batchRows = 4)
    {
        C().ExecSQL("drop table if exists " + Schema + "." + table + "; create table " + Schema + "." + table + " (" +
                    ddl + ")");
        if (!setup.empty())
            C().ExecSQL(setup);
        TDBTableStruct s;
        s.SetFactory(Factory.get());
        s.SchemaName = Schema;
        s.TableName = table;
        s.FillStruct();
        s.ImportMode = c.Mode;
        s.UpdateKey = "id";
        if (!c.DayFormat.empty())
            s.DateFormats.SetValue("day", c.DayFormat);
        TDBConvertObjectFactory convert;
        convert.SetConnection(&C());
        std::unique_ptr<TUniDBWriter> writer = convert.NewWriter();
        writer->SetTableStruct(&s);

        // One name for both methods: the texts that carry it must be equal.
        const std::string badFile = Dir.File("t_bad.csv");
        TMemoryReader reader(rows, badFile);
        reader.Filters = ReaderFilters;
        TItem item(reader, *writer, c.MaxErrors);
        TGridDataConverter converter;
        converter.ConvertItem = &item;
        converter.Settings = SettingsFor(method, batchRows);
        TOutcome out;
        converter.Status().OnError = [&](TConvertStatus& st) { out.Events.push_back("error: " + st.ErrorText); };
        converter.Status().OnMessage = [&](TConvertStatus& st) { out.Events.push_back("message: " + st.Message); };
        converter.Status().OnEnd = [&](TConvertStatus& st) {
            out.ErrorCount = st.ErrorCount;
            out.ConvertedRows = st.ConvertedRows;
            out.TotalRows = st.TotalRows;
        };
        converter.Execute();
        out.WriteMethod = TRunSettings::NameOf(writer->WriteMethod());
        out.Target = Rows("select * from " + Schema + "." + table + " order by id");
        const auto bytes = ReadFileBytes(badFile);
        out.BadFileExists = bytes.has_value();
        out.BadFile = bytes.value_or("");
        return out;
    }

    static void ExpectSame(const TOutcome& one, const TOutcome& batch)
    {
        EXPECT_EQ(batch.Target, one.Target);
        EXPECT_EQ(batch.BadFileExists, one.BadFileExists);
        EXPECT_EQ(batch.BadFile, one.BadFile);
        EXPECT_EQ(batch.Events, one.Events);
        EXPECT_EQ(batch.ErrorCount, one.ErrorCount);
        EXPECT_EQ(batch.ConvertedRows, one.ConvertedRows);
        EXPECT_EQ(batch.TotalRows, one.TotalRows);
    }

    TScratchSchema Scratch;
    const std::string Schema = Scratch.Name();
    TTempDir Dir;
    bool ReaderFilters = false;
    std::unique_ptr<TDBObjectFactory> Factory;
};

// Fifteen rows with refusals in the first batch (2), in a middle batch (6
// by the database, 7 by conversion while 5 and 6 wait), two in a row (9,
// 10), one inside the last batch (14) and the last row (15). With batches of
// four, limits of 1, 3, 5 and 6 pass the limit inside a batch, in the middle
// of the last one and on the last row.
std::vector<TRow> RowsWithRefusals()
{
    auto row = [](const std::string& id, const std::string& amount, const TCell& name, const TCell& note) {
        return TRow{id, amount, name, std::string("2014-01-") + (id.size() == 1 ? "0" : "") + id + " 10:00:00", note};
    };
    return {
        row("1", "1.50", "one", "a\tb"),
        row("2", "2", "one", "duplicate name"), // refused: unique name
        row("3", "3", "three", std::nullopt),
        row("4", "-4.25", "four", "null"),
        row("5", "5", "five", "back\\slash"),
        row("6", "6", "much too long", "x"), // refused: varchar(8)
        row("x7", "7", "seven", "x"),        // refused: not an integer
        row("8", "8", "eight", "line1\r\nline2"),
        row("9", "9", "three", "x"),     // refused: unique name
        row("10", "123456", "ten", "x"), // refused: numeric(6,2)
        row("11", "11", std::nullopt, "\"quoted\""),
        row("12", "12", "twelve", ""),
        row("13", "13", "thirteen", "x"),
        row("14", "14", "fourteen!", "x"),  // refused: varchar(8)
        row("15", "99999", "fifteen", "x"), // refused: numeric(6,2)
    };
}

const std::string Ddl = "id integer primary key, amount numeric(6,2), name varchar(8) unique, day timestamp, note text";

TEST_F(BatchWrite, SameOutcomeAsOneRowAtATimeInEveryModeAndLimit)
{
    const std::vector<TRow> rows = RowsWithRefusals();
    // Existing rows: Replace removes them, Update changes every one, Upsert
    // changes the odd ones and adds the others.
    auto existing = [&](const std::string& mode) -> std::string {
        if (mode == "Append")
            return "";
        return "insert into " + Schema + ".t select g, g, 'old' || g, null, 'old' from generate_series(1, 15, " +
               (mode == "Upsert" ? "2" : "1") + ") g";
    };
    std::vector<TCase> cases;
    for (const std::string mode : {"Append", "Replace", "Update", "Upsert"})
        for (const std::int32_t limit : {0, 1, 3, 5, 6})
            cases.push_back({mode + " limit " + std::to_string(limit), mode, limit, ""});
    cases.push_back({"Append with a date format", "Append", 0, "yyyy-mm-dd hh24:mi:ss"});
    cases.push_back({"Append with a date format, limit 3", "Append", 3, "yyyy-mm-dd hh24:mi:ss"});
    cases.push_back({"Upsert with a date format", "Upsert", 5, "yyyy-mm-dd hh24:mi:ss"});
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TOutcome one = Run("one_by_one", "t", Ddl, existing(c.Mode), rows, c);
        const TOutcome batch = Run("batch", "t", Ddl, existing(c.Mode), rows, c);
        EXPECT_EQ(one.WriteMethod, "one_by_one");
        EXPECT_EQ(batch.WriteMethod, "batch");
        ExpectSame(one, batch);
        EXPECT_EQ(one.ErrorCount, c.MaxErrors == 0 ? 7 : c.MaxErrors + 1) << one.Target;
        EXPECT_TRUE(one.BadFileExists);
    }
}

// Values the binary COPY does not carry, in the middle of a batch whose
// earlier rows went into binary lines, while the batch before is repaired:
// from there the rows go as text, and the outcome stays the one-row one.
TEST_F(BatchWrite, ValuesWithoutABinaryFormGoAsText)
{
    std::vector<TRow> rows = RowsWithRefusals();
    rows[4][3] = "2014-01-05 24:00:00";  // the next day, as text
    rows[10][3] = "2014-02-30 10:00:00"; // refused: no such day
    rows[12][3] = "2014-01-13 23:59:60"; // the next minute, as text
    for (const std::int32_t limit : {0, 3}) {
        SCOPED_TRACE(limit);
        const TCase c{"Append", "Append", limit, ""};
        const TOutcome one = Run("one_by_one", "t", Ddl, "", rows, c);
        const TOutcome batch = Run("batch", "t", Ddl, "", rows, c);
        ExpectSame(one, batch);
        EXPECT_EQ(one.ErrorCount, limit == 0 ? 8 : limit + 1) << one.Target;
        if (limit == 0) {
            EXPECT_NE(one.Target.find("2014-01-06 00:00:00"), std::string::npos) << one.Target;
        }
    }
}

TEST_F(BatchWrite, LimitStopsBeforeLaterRowsOfTheBatch)
{
    // Row 9 is the fourth refusal: rows 10 to 13 of its batch stay out, as
    // with one row at a time, and the limit message follows the errors.
    const TOutcome batch = Run("batch", "t", Ddl, "", RowsWithRefusals(), {"Append", "Append", 3, ""});
    ReaderFilters = true;
    const TOutcome rereading = Run("batch", "t", Ddl, "", RowsWithRefusals(), {"Append", "Append", 3, ""});
    EXPECT_EQ(batch.WriteMethod, "batch");
    ExpectSame(rereading, batch);
    EXPECT_EQ(batch.ErrorCount, 4);
    EXPECT_EQ(batch.ConvertedRows, 5);
    EXPECT_EQ(batch.Target.find("\n11|"), std::string::npos);
    EXPECT_EQ(batch.Target.find("\n13|"), std::string::npos);
    ASSERT_EQ(batch.Events.size(), 6u);
    EXPECT_EQ(batch.Events[4], "message: Maxinum error count (3) exceeded. ");
    EXPECT_EQ(batch.Events[5].rfind("error: On record index 10, Please see the Bad File: ", 0), 0u) << batch.Events[5];
    EXPECT_EQ(batch.Events[3].rfind("error: Write Data Error, at:  Row 9\r\nCol: 0  Value: 9  Length: 1\r\n", 0), 0u)
        << batch.Events[3];
}

TEST_F(BatchWrite, LargeObjectsAndNullsInABatch)
{
    std::string big(300000, 'x');
    big += "\ttab\\back\nline\r\nend";
    const std::vector<TRow> rows = {
        {"1", big, "DEADBEEF00FF"},
        {"2", std::nullopt, std::nullopt},
        {"3", "", ""},
        {"4", "null", std::nullopt}, // a text, not a NULL word
        {"5", "kurz", "ZZ"},         // refused: not hexadecimal
        {"6", std::string(5, '\\'), "5C5C"},
    };
    const std::string ddl = "id integer primary key, doc text, data bytea";
    const std::string query = "select id, md5(doc), length(doc), case when doc is null then 'N' else 'Y' end, "
                              "encode(data, 'hex') from " +
                              Schema + ".lobs order by id";
    for (const std::string mode : {"Append", "Upsert"}) {
        SCOPED_TRACE(mode);
        const TCase c{mode, mode, 0, ""};
        TOutcome one = Run("one_by_one", "lobs", ddl, "", rows, c, 3);
        one.Target = Rows(query);
        TOutcome batch = Run("batch", "lobs", ddl, "", rows, c, 3);
        batch.Target = Rows(query);
        ExpectSame(one, batch);
        EXPECT_EQ(batch.ErrorCount, 1);
        EXPECT_NE(batch.Target.find("1|"), std::string::npos);
        EXPECT_NE(batch.Target.find("|300019|Y|deadbeef00ff;"), std::string::npos) << batch.Target;
        EXPECT_NE(batch.Target.find("2|<null>|<null>|N|<null>;"), std::string::npos) << batch.Target;
        EXPECT_NE(batch.Target.find("3|d41d8cd98f00b204e9800998ecf8427e|0|Y|;"), std::string::npos) << batch.Target;
        EXPECT_NE(batch.Target.find("4|37a6259cc0c1dae299a7866489dff0bd|4|Y|<null>;"), std::string::npos)
            << batch.Target;
        EXPECT_NE(batch.Target.find("6|"), std::string::npos);
    }
}

TEST_F(BatchWrite, WithoutAListenerTheWriterStoresRowByRow)
{
    // A caller that cannot hear of late refusals gets every refusal at once.
    C().ExecSQL("create table " + Schema + ".t (" + Ddl + ")");
    TDBTableStruct s;
    s.SetFactory(Factory.get());
    s.SchemaName = Schema;
    s.TableName = "t";
    s.FillStruct();
    s.ImportMode = "Append";
    TDBConvertObjectFactory convert;
    convert.SetConnection(&C());
    std::unique_ptr<TUniDBWriter> writer = convert.NewWriter();
    writer->SetTableStruct(&s);
    writer->Settings = SettingsFor("batch", 4);
    writer->BeforeWork();
    EXPECT_EQ(writer->WriteMethod(), TRunSettings::TWriteMethod::OneByOne);
    EXPECT_FALSE(writer->DefersWrites());
    writer->AfterWork();
}

} // namespace
