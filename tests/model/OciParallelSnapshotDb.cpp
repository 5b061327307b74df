// A schema session with units at once, from an Oracle source reached
// through the test client library into the test PostgreSQL: the run takes
// the source's system change number once and every unit reads its table as
// of it; a server that refuses either still moves every row.
#include "UOciScript.h"
#include "UOciTestHome.h"
#include "dac/UUniProviders.h"
#include "support/DbConnect.h"
#include "support/ScratchSchema.h"
#include "support/TempDir.h"
#include "support/TestEnv.h"

#include "db/UDBObjectFactory.h"
#include "engine/ULogConvertOutputer.h"
#include "log/ULog.h"
#include "log/ULogger.h"
#include "log/UMemoryLogAppender.h"
#include "model/UConvertSession.h"
#include "model/UConvertSessionExecutor.h"
#include "model/UConvertTypeOptions.h"
#include "model/UDBToDBSessionObjectFactory.h"
#include "model/UNItemDestSetOptions.h"
#include "model/UNItemSourceSetOptions.h"
#include "model/UNToNItemMapOptions.h"
#include "model/USchemaChoiceOptions.h"
#include "model/USchemaContainOptions.h"
#include "util/UFileIO.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace Oci;

namespace {

// Shortcut to the single scripted client object that every test and helper here fills with results
// and refusals and later reads the recorded calls from.
TOciScript& Script()
{
    return TOciScript::Instance();
}

// The three source tables. The catalogue, the session's selection and map, and every row check all
// loop over this one list, so they stay in agreement.
const char* const Tables[] = {"A", "B", "C"};

class OciParallelSnapshotDb : public ::testing::Test {
protected:
    // The catalogue of schema TR, whose tables A, B and C each hold the
    // numbers 1 and 2.
    static void ScriptSource()
    {
        // Starts from a reset script. The refusal test calls this once per case so that each case
        // rebuilds the catalogue on a fresh script.
        Script().Reset();
        // Each result pairs a statement's opening text with the columns it describes and the rows
        // it returns.
        Script().AddResult(TOciScriptResult("select SYS_CONTEXT", {{"CURRENT_SCHEMA", SQLT_CHR, 30}}, {{"SCOTT"}}));
        std::vector<std::vector<TOciScriptCell>> tables;
        for (const char* t : Tables)
            tables.push_back({std::nullopt, "TR", t, "TABLE"});
        Script().AddResult(TOciScriptResult("select * from (select null TABLE_CATALOG",
                                            {{"TABLE_CATALOG", SQLT_CHR, 128},
                                             {"TABLE_SCHEMA", SQLT_CHR, 128},
                                             {"TABLE_NAME", SQLT_CHR, 128},
                                             {"TABLE_TYPE", SQLT_CHR, 5}},
                                            tables));
        Script().AddResult(
            TOciScriptResult("SELECT COLUMN_NAME,DATA_TYPE,CHAR_LENGTH",
                             {{"COLUMN_NAME", SQLT_CHR, 128},
                              {"DATA_TYPE", SQLT_CHR, 128},
                              {"CHAR_LENGTH", SQLT_NUM, 22},
                              {"DATA_PRECISION", SQLT_NUM, 22},
                              {"DATA_SCALE", SQLT_NUM, 22},
                              {"NULLABLE", SQLT_CHR, 1},
                              {"DATA_DEFAULT", SQLT_CHR, 100}},
                             {{"N", "NUMBER", NumberCell("0"), NumberCell("10"), NumberCell("0"), "Y", std::nullopt}}));
        Script().AddResult(TOciScriptResult("SELECT COLUMN_NAME,DATA_TYPE FROM",
                                            {{"COLUMN_NAME", SQLT_CHR, 128}, {"DATA_TYPE", SQLT_CHR, 128}},
                                            {{"N", "NUMBER"}}));
        // The index and key queries get their columns but no rows, so the tables are read as
        // having no indexes or keys.
        Script().AddResult(TOciScriptResult(
            "SELECT c.column_name",
            {{"COLUMN_NAME", SQLT_CHR, 128}, {"INDEX_NAME", SQLT_CHR, 128}, {"UNIQUENESS", SQLT_CHR, 9}}));
        Script().AddResult(TOciScriptResult("SELECT cols.column_name", {{"COLUMN_NAME", SQLT_CHR, 128}}));
        // The count of 2 matches the two rows that the last result returns for each table.
        Script().AddResult(TOciScriptResult("select count(*)", {{"COUNT(*)", SQLT_NUM, 22}}, {{NumberCell("2")}}));
        // The shortest opening, "select", is added last. It answers each table's row read with N =
        // 1 and N = 2, typed NUMBER(10,0).
        Script().AddResult(
            TOciScriptResult("select", {{"N", SQLT_NUM, 22, 10, 0}}, {{NumberCell("1")}, {NumberCell("2")}}));
    }

    void SetUp() override
    {
        TABRELAY_REQUIRE_PG(pg);
        // The script must be filled before the source connects further down, because that
        // connection goes through the scripted client.
        ScriptSource();
        RegisterUniProviders();
        Source = std::make_unique<TDBObjectFactory>("Oracle");
        TConnection& source = Source->GetConnection();
        source.Server = "db1:1521:ORCL";
        source.Username = "scott";
        source.Password = "tiger";
        source.SpecificOptions.SetValue("Direct", "True");
        source.Connect();
        // The scratch schema is created on the test PostgreSQL before the target factory connects;
        // the session writes its tables into it.
        Scratch.Create(pg);
        Target = ConnectPostgresFactory(pg);
        Sessions = std::make_unique<TDBToDBSessionObjectFactory>(*Source, *Target);
        // A separate connection that the helpers use to drop and count tables outside the session
        // under test.
        Admin = ConnectPostgres(pg);
    }

    // Tables A, B and C of schema TR into tables made in the scratch schema.
    std::unique_ptr<TConvertSession> SchemaSession()
    {
        // The tables are dropped first so each run creates them anew. With Append mode, a leftover
        // table would add to the count of 2 that the checks expect.
        for (const char* t : Tables)
            Admin->ExecSQL("drop table if exists " + Scratch.Quoted() + ".\"" + t + "\"");
        // Each dynamic_cast to a reference throws std::bad_cast if the session's option objects
        // are of another class, so a wrong convert type fails the test instead of going
        // unconfigured.
        auto s = Sessions->NewSession(*TConvertTypeOptions::FromConvertType("TableSetToTableSet"));
        auto& chooser =
            dynamic_cast<TSchemaChoiceOptions&>(dynamic_cast<TNItemSourceSetOptions&>(s->SourceSet()).Chooser());
        chooser.SchemaOptions().SourceSchema = "TR";
        TStringList tables;
        for (const char* t : Tables)
            tables.Add(t);
        chooser.ItemsOptions().SelectedItems = tables;
        auto& container =
            dynamic_cast<TSchemaContainOptions&>(dynamic_cast<TNItemDestSetOptions&>(s->DestSet()).Container());
        container.SetDestSchema(Scratch.Name());
        container.SetImportMode("Append");
        auto& map = dynamic_cast<TNToNItemMapOptions&>(s->ItemMap());
        for (const char* t : Tables)
            map.Items.push_back({true, t, "To Be Created"});
        return s;
    }
    int Rows(const char* table)
    {
        // The first field of the first returned row is parsed as an int. at(0) throws if the query
        // returns no row.
        return std::stoi(
            QueryRows(*Admin, "select count(*) from " + Scratch.Quoted() + ".\"" + table + "\"", "-").at(0));
    }

    // What a run of the schema session left: its outcome, its log file and
    // the lines of the run's logger at `level` or above.
    struct TRun {
        bool Executed = false, AllSucceeded = false;
        std::string Log;
        std::vector<std::string> Lines;
    };
    // Runs the schema session with `units` at once and collects what it left. The log file goes
    // into the isolated home.
    TRun Execute(int units, TLogLevel level)
    {
        auto s = SchemaSession();
        TLogConvertOutputer out;
        out.LogFile = Home.Dir().File("run.log");
        TConvertSessionExecutor executor;
        executor.SetSession(s.get());
        executor.SetOutputer(&out);
        // The appender is attached to the "cmdline" logger only for the duration of Execute. It is
        // removed before this function returns, because the logger would otherwise keep the
        // address of this local.
        TMemoryLogAppender lines(level, 0);
        TLog::GetLogger("cmdline").AddAppender(&lines);
        executor.Settings.ParallelUnits = units;
        TRun run;
        run.Executed = executor.Execute();
        TLog::GetLogger("cmdline").RemoveAppender(&lines);
        run.AllSucceeded = executor.AllSucceeded();
        // A log file that cannot be read becomes an empty string, so the later find checks fail
        // and print it.
        run.Log = ReadFileBytes(out.LogFile).value_or("");
        run.Lines = lines.Lines();
        return run;
    }

    // The schema session, two units at once; the lines the run logs at Warn or above.
    std::vector<std::string> Run()
    {
        // Two units run at once. Only lines at Warn or above are collected, so a clean run yields
        // an empty list.
        const TRun run = Execute(2, TLogLevel::Warn);
        EXPECT_TRUE(run.Executed);
        EXPECT_TRUE(run.AllSucceeded);
        for (const char* t : Tables)
            EXPECT_EQ(QueryRows(*Admin, "select count(*) from " + Scratch.Quoted() + ".\"" + t + "\"", "-"),
                      std::vector<std::string>{"2"})
                << t;
        EXPECT_EQ(Script().Overlaps(), 0);
        return run.Lines;
    }

    // The statements that read the rows of `table`, as prepared.
    static std::vector<std::string> RowSelects(const std::string& table)
    {
        // A recorded call reads like "OCIStmtPrepare2 sql=select "N" from "TR"."A" AS OF SCN 4242
        // language=…". The text between the head and the last " language=" is the statement. If "
        // language=" is absent, rfind returns npos and substr keeps everything after the head.
        const std::string head = "OCIStmtPrepare2 sql=";
        std::vector<std::string> selects;
        for (const std::string& call : Script().Calls("OCIStmtPrepare2"))
            if (call.starts_with(head + "select \"N\" from \"TR\".\"" + table + "\""))
                selects.push_back(call.substr(head.size(), call.rfind(" language=") - head.size()));
        return selects;
    }

    TScratchSchema Scratch;
    TIsolatedHome Home;
    TOciTestHome OciHome;
    std::unique_ptr<TDBObjectFactory> Source;
    std::unique_ptr<TDBObjectFactory> Target;
    std::unique_ptr<TDBToDBSessionObjectFactory> Sessions;
    std::unique_ptr<TConnection> Admin;
};

} // namespace

TEST_F(OciParallelSnapshotDb, EveryUnitReadsItsTableAsOfTheNumberTakenOnceAtTheStart)
{
    // Only this test adds the result for the number query; the refusal test adds its own in each
    // case.
    Script().AddResult(
        TOciScriptResult("SELECT DBMS_FLASHBACK", {{"SCN", SQLT_NUM, 22}}, {{NumberCell("81985529216486895")}}));
    EXPECT_EQ(Run(), std::vector<std::string>{});
    std::size_t taken = 0;
    for (const std::string& call : Script().Calls("OCIStmtPrepare2"))
        taken += call.starts_with("OCIStmtPrepare2 sql=SELECT DBMS_FLASHBACK.GET_SYSTEM_CHANGE_NUMBER FROM DUAL ");
    EXPECT_EQ(taken, 1u);
    for (const char* t : Tables) {
        SCOPED_TRACE(t);
        const std::vector<std::string> selects = RowSelects(t);
        // ASSERT ends the whole test if a table was never read, so the loop below cannot pass on
        // an empty list.
        ASSERT_FALSE(selects.empty());
        for (const std::string& sql : selects)
            EXPECT_EQ(sql, "select \"N\" from \"TR\".\"" + std::string(t) + "\" AS OF SCN 81985529216486895");
    }
}

TEST_F(OciParallelSnapshotDb, ASourceLostInAUnitFailsItOnceAndTheNextUnitConnectsAgain)
{
    // Every read of B's rows meets a session that is gone.
    Script().RefuseStatements("select \"N\" from \"TR\".\"B\"", 3113, "end-of-file on communication channel");
    // One unit at a time makes the units run in turn, so the reconnect happens in a unit after
    // B's. Info level is needed for the reconnect line to be collected.
    const TRun run = Execute(1, TLogLevel::Info);
    EXPECT_TRUE(run.Executed);
    // The run still completes, but B's failure means not every unit succeeded.
    EXPECT_FALSE(run.AllSucceeded);
    EXPECT_NE(run.Log.find("Lost the connection to the source database: ORA-03113: end-of-file on communication "
                           "channel"),
              std::string::npos)
        << run.Log;
    const std::vector<std::string>& lines = run.Lines;
    // Exactly one reconnect line is expected. Lines end with a tab, "[info]", a tab and the
    // message.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) {
                                return l.ends_with("\t[info]\tConnected again to the source database, lost in an "
                                                   "earlier unit");
                            }),
              1)
        << ::testing::PrintToString(lines);
    // The units other than B still move both rows. B's table is not checked.
    EXPECT_EQ(Rows("A"), 2);
    EXPECT_EQ(Rows("C"), 2);
}

// Without the grant to take the number, or to read at it, the units read
// as a run that shares no snapshot does, and the log says why.
TEST_F(OciParallelSnapshotDb, ARefusalLeavesARunThatSharesNoSnapshotAndSaysWhy)
{
    struct TCase {
        std::string Refused;
        int Code;
        std::string Text, Line;
    };
    // Each case gives the text to refuse, the error code and message, and the warning expected
    // after "[warn]\t". The code appears zero-padded to five digits in the line, so 904 reads as
    // ORA-00904.
    const TCase cases[] = {
        {"DBMS_FLASHBACK", 904, "\"DBMS_FLASHBACK\".\"GET_SYSTEM_CHANGE_NUMBER\": invalid identifier",
         "The source database cannot share one snapshot between units that run at once (ORA-00904: "
         "\"DBMS_FLASHBACK\".\"GET_SYSTEM_CHANGE_NUMBER\": invalid identifier): each unit reads the source as it "
         "is when the unit starts"},
        {" AS OF SCN ", 1031, "insufficient privileges",
         "The source database refused to read as of the snapshot the units share (ORA-01031: insufficient "
         "privileges): each unit reads the source as it is when the unit starts"},
    };
    for (const TCase& t : cases) {
        SCOPED_TRACE(t.Refused);
        // Rebuilt for every case, since the script from SetUp or from the previous case has
        // already been used.
        ScriptSource();
        Script().AddResult(TOciScriptResult("SELECT DBMS_FLASHBACK", {{"SCN", SQLT_NUM, 22}}, {{NumberCell("4242")}}));
        // The first case refuses the number query itself. The second lets the number come back but
        // refuses the reads that use it. Both patterns fall in the middle of their statements.
        Script().RefuseStatements(t.Refused, t.Code, t.Text);
        // Run() still requires every unit to succeed and every table to hold both rows, even with
        // the refusal.
        const std::vector<std::string> lines = Run();
        // One line a run, or one for each connection that reads units (two here).
        EXPECT_GE(lines.size(), 1u);
        EXPECT_LE(lines.size(), 2u);
        for (const std::string& line : lines)
            EXPECT_TRUE(line.ends_with("[warn]\t" + t.Line)) << line;
        for (const char* table : Tables)
            EXPECT_EQ(RowSelects(table).back(), "select \"N\" from \"TR\".\"" + std::string(table) + "\"");
    }
}
