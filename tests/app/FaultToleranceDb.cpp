// Runs of the real executable that meet faults: killed, their target
// connection cut, run twice at once, or given a query that does more than
// read. The target must end exactly as before the interrupted unit or
// exactly as after a clean run, never in between.
#include "CmdLineRun.h"
#include "model/UConvertMiscOptions.h"
#include "model/UNItemDestSetOptions.h"
#include "model/UNItemSourceSetOptions.h"
#include "model/UNToNItemMapOptions.h"
#include "model/UQuerySourceOptions.h"
#include "model/USchemaChoiceOptions.h"
#include "model/USchemaContainOptions.h"
#include "support/RunningProgram.h"
#include "util/UStringList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

namespace {

using namespace std::chrono_literals;

constexpr int BigRows = 300000;
// Rows of the big table that a CHECK of the target refuses.
constexpr int RefusedRows = BigRows / 1000;

class FaultTolerance : public CmdLineRun {
protected:
    void SetUp() override
    {
        CmdLineRun::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        SourceSchema.Create(Ora);
        OraAdmin->ExecSQL("create table \"" + Source +
                          "\".\"BIG\" (\"ID\" numeric(10) primary key, \"NAME\" varchar2(40) not null, "
                          "\"AMOUNT\" numeric(12,2), \"CREATED\" oracle.date)");
        OraAdmin->ExecSQL("create index \"BIG_NAME_IX\" on \"" + Source + "\".\"BIG\" (\"NAME\")");
        OraAdmin->ExecSQL("insert into \"" + Source +
                          "\".\"BIG\" select g, 'name ' || g, g / 100.0, "
                          "'2024-01-01'::oracle.date + (g % 1000) from generate_series(1, " +
                          std::to_string(BigRows) + ") g");
        OraAdmin->ExecSQL("create table \"" + Source + "\".\"SMALL\" (\"ID\" numeric(10) primary key)");
        OraAdmin->ExecSQL("insert into \"" + Source + "\".\"SMALL\" select generate_series(1, 5)");
    }

    // BIG into an existing target table "BIG" of the same columns.
    std::string TableSession(const std::string& name, const std::string& mode)
    {
        auto session = Sessions->NewSession(*TConvertTypeOptions::FromConvertType("TableToTable"));
        auto& src = dynamic_cast<TTableSourceOptions&>(session->SourceSet().SourceOptions());
        src.SetSchemaName(Source);
        src.SetTableName("BIG");
        auto& dest = dynamic_cast<TTableDestOptions&>(session->DestSet().DestOptions());
        dest.SetSchema(Target);
        dest.SetTable("BIG");
        dest.SetImportMode(mode);
        return Save(*session, name);
    }
    // The tables of the source schema into `schema`, created by the run
    // unless they exist.
    std::string SchemaSession(const std::string& name, const std::string& schema, const TLines& tables)
    {
        auto session = Sessions->NewSession(*TConvertTypeOptions::FromConvertType("TableSetToTableSet"));
        auto& chooser =
            dynamic_cast<TSchemaChoiceOptions&>(dynamic_cast<TNItemSourceSetOptions&>(session->SourceSet()).Chooser());
        chooser.SchemaOptions().SourceSchema = Source;
        std::vector<TItemMapItem> items;
        for (const std::string& t : tables) {
            chooser.ItemsOptions().SelectedItems.Add(t);
            items.push_back({true, t, "To Be Created"});
        }
        auto& container =
            dynamic_cast<TSchemaContainOptions&>(dynamic_cast<TNItemDestSetOptions&>(session->DestSet()).Container());
        container.SetDestSchema(schema);
        container.SetImportMode("Append");
        dynamic_cast<TNToNItemMapOptions&>(session->ItemMap()).Items = items;
        return Save(*session, name);
    }
    // Without an error limit: refused rows never end a unit early.
    std::string Save(TConvertSession& session, const std::string& name)
    {
        session.MiscOptions().ErrorsToAllow = 0;
        const std::string file = Home.Dir().File(name);
        session.SaveToFile(file);
        AddSections(file);
        return file;
    }
    void CreateTargetBig(const std::string& extra = "")
    {
        Admin->ExecSQL("create table \"" + Target +
                       "\".\"BIG\" (\"ID\" numeric(10) primary key, \"NAME\" varchar(40) not null, "
                       "\"AMOUNT\" numeric(12,2), \"CREATED\" timestamp" +
                       extra + ")");
    }

    std::unique_ptr<TRunningProgram> Start(const std::string& session, const std::string& log)
    {
        return std::make_unique<TRunningProgram>(TabrelayBin(),
                                                 TLines{"session=" + session, "logfile=" + Home.Dir().File(log)});
    }
    // The backends of this test's runs that have written rows to the target
    // in a transaction still open. Tests running beside this one have runs
    // of their own: a run is this test's when it holds a lock in the test's
    // schema, on a table or, while it creates one there, on the schema.
    std::string WritersOfTheTarget() const
    {
        const std::string schema = "(select oid from pg_namespace where nspname = '" + Target + "')";
        return "select a.pid from pg_stat_activity a where a.application_name = 'Tabrelay' and a.datname = "
               "current_database() and a.backend_xid is not null and exists (select from pg_locks l where l.pid = "
               "a.pid and l.locktype = 'relation' and l.mode = 'RowExclusiveLock') and exists (select from pg_locks "
               "l left join pg_class c on c.oid = l.relation where l.pid = a.pid and (c.relnamespace = " +
               schema + " or (l.classid = 'pg_namespace'::regclass and l.objid = " + schema + ")))";
    }
    int WritingBackends() { return std::stoi(Scalar(*Admin, "select count(*) from (" + WritersOfTheTarget() + ") w")); }
    // Waits until the run writes rows into the target (with Commit=batch:
    // until it has committed some), so that the fault comes inside the unit
    // of BIG, thirty batches long. A point of the run, not a share of a clean
    // run's time: tests running beside this one change the speed of a run.
    void WaitIntoTheRun(TRunningProgram& run, bool committed = false)
    {
        const auto deadline = std::chrono::steady_clock::now() + 60s;
        const auto reached = [&] { return committed ? Rows("BIG") > 0 : WritingBackends() > 0; };
        while (!reached() && run.Running() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(10ms);
        ASSERT_TRUE(run.Running()) << "the run ended before the fault";
    }
    // What a server that stops does to the sessions of the runs writing to it.
    void CutTheTarget() { Admin->ExecSQL("select pg_terminate_backend(pid) from (" + WritersOfTheTarget() + ") w"); }
    // The server ends the transactions of a client that went away.
    void WaitForNoWriters()
    {
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        while (WritingBackends() > 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(20ms);
    }
    // Count and sum of IDs of a target table: its rows at a glance.
    std::string Contents(const std::string& schema, const std::string& table)
    {
        return Scalar(*Admin,
                      "select count(*) || '/' || coalesce(sum(\"ID\"), 0) from \"" + schema + "\".\"" + table + "\"");
    }
    std::string Exists(const std::string& schema, const std::string& table)
    {
        return Scalar(*Admin, "select count(*) from pg_tables where schemaname = '" + schema + "' and tablename = '" +
                                  table + "'");
    }
    // The index definitions of a table, without its schema's name.
    TLines Indexes(const std::string& schema, const std::string& table)
    {
        TQuery q(*Admin);
        q.SetSQL("select replace(indexdef, ' ON ' || quote_ident(schemaname) || '.', ' ON ') from pg_indexes "
                 "where schemaname = '" +
                 schema + "' and tablename = '" + table + "' order by indexname");
        q.Open();
        TLines lines;
        for (; !q.Eof(); q.Next())
            lines.push_back(q.Fields(0).AsString());
        return lines;
    }
    void CleanRun(const std::string& session, const std::string& log, int status = 0)
    {
        const TRunResult r = Start(session, log)->Wait();
        EXPECT_EQ(r.Status, status) << r.Stderr << ::testing::PrintToString(LogLines(Home.Dir().File(log)));
    }

    // The source tables, on the stand-in, in upper case as Oracle names them.
    TScratchSchema SourceSchema{TScratchSchema::TLetters::Upper};
    const std::string Source = SourceSchema.Name();
    std::string Full = std::to_string(BigRows) + "/" + std::to_string(std::int64_t(BigRows) * (BigRows + 1) / 2);
};

TEST_F(FaultTolerance, AKilledRunLeavesItsUnitAsBeforeAndTheRerunCompletesIt)
{
    // The reference: a clean run that creates the table with its keys and indexes.
    TScratchSchema referenceSchema(TScratchSchema::TLetters::Lower, "_ref");
    referenceSchema.Create(Pg);
    const std::string reference = referenceSchema.Name();
    CleanRun(SchemaSession("ref.ula", reference, {"BIG"}), "ref.log");
    ASSERT_EQ(Contents(reference, "BIG"), Full);
    const TLines indexes = Indexes(reference, "BIG");
    EXPECT_EQ(indexes.size(), 2u) << ::testing::PrintToString(indexes);

    const std::string before = "1000/" + std::to_string(std::int64_t(1000) * 1001 / 2 + 1000LL * 1000000);
    struct Case {
        std::string Name;
        std::string Session;
        // The target before the run (and after the killed one), and after the rerun.
        std::string Before, After;
    } cases[] = {
        {"Replace", TableSession("replace.uld", "Replace"), before, Full},
        {"Append", TableSession("append.uld", "Append"), before,
         std::to_string(BigRows + 1000) + "/" +
             std::to_string(std::int64_t(BigRows) * (BigRows + 1) / 2 + std::int64_t(1000) * 1001 / 2 +
                            1000LL * 1000000)},
        {"To Be Created", SchemaSession("created.ula", Target, {"BIG"}), "", Full},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Admin->ExecSQL("drop table if exists \"" + Target + "\".\"BIG\"");
        if (!c.Before.empty()) {
            CreateTargetBig();
            Admin->ExecSQL("insert into \"" + Target +
                           "\".\"BIG\" select 1000000 + g, 'kept', 0, now() from generate_series(1, 1000) g");
        }
        auto run = Start(c.Session, "killed.log");
        WaitIntoTheRun(*run);
        run->Kill();
        EXPECT_EQ(run->Wait().Status, -1);
        WaitForNoWriters();
        if (c.Before.empty()) {
            EXPECT_EQ(Exists(Target, "BIG"), "0");
        } else {
            EXPECT_EQ(Contents(Target, "BIG"), c.Before);
        }

        CleanRun(c.Session, "rerun.log");
        EXPECT_EQ(Contents(Target, "BIG"), c.After);
        if (c.Before.empty()) {
            EXPECT_EQ(Indexes(Target, "BIG"), indexes);
        }
    }
}

TEST_F(FaultTolerance, ALostTargetFailsItsUnitOnceAndTheNextUnitConnectsAgain)
{
    const TScopedEnv home("HOME", Home.Dir().Path().c_str());
    // Rows whose ID is a multiple of 1000 are refused: the bad-record file
    // must hold those and nothing else.
    CreateTargetBig(", check (\"ID\" % 1000 <> 0)");
    const std::string session = SchemaSession("lost.ula", Target, {"BIG", "SMALL"});
    const std::string badFile = Home.Dir().File("Documents/Tabrelay/BIG_bad.csv");
    // Refused rows fail the run.
    CleanRun(session, "clean.log", 1);
    ASSERT_EQ(Contents(Target, "BIG"), std::to_string(BigRows - RefusedRows) + "/" +
                                           std::to_string(std::int64_t(BigRows) * (BigRows + 1) / 2 -
                                                          std::int64_t(1000) * RefusedRows * (RefusedRows + 1) / 2));
    const std::string full = Contents(Target, "BIG");
    Admin->ExecSQL("truncate \"" + Target + "\".\"BIG\"; drop table \"" + Target + "\".\"SMALL\"");
    std::filesystem::remove(badFile);

    auto run = Start(session, "lost.log");
    WaitIntoTheRun(*run);
    CutTheTarget();
    const TRunResult r = run->Wait();
    EXPECT_EQ(r.Status, 1);
    const TLines lines = LogLines(Home.Dir().File("lost.log"));
    const auto lost = std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.starts_with("Lost the connection to the target database: ");
    });
    EXPECT_EQ(lost, 1) << ::testing::PrintToString(lines);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Failed (partly) 1 tables"), lines.end());
    EXPECT_LT(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("[error]"); }),
              10);
    // The unit was rolled back; the next one connected again and ran.
    EXPECT_EQ(Contents(Target, "BIG"), "0/0");
    EXPECT_EQ(Contents(Target, "SMALL"), "5/15");
    if (std::filesystem::exists(badFile)) {
        TStringList bad;
        bad.SetText(ReadWholeFile(badFile));
        for (std::string line : bad.Items()) {
            if (line.starts_with("\xEF\xBB\xBF"))
                line.erase(0, 3);
            const std::string id = line.substr(1, line.find('"', 1) - 1);
            EXPECT_EQ(std::stoll(id) % 1000, 0) << line;
        }
        EXPECT_LE(bad.Count(), RefusedRows);
    }

    Admin->ExecSQL("drop table \"" + Target + "\".\"SMALL\"");
    EXPECT_EQ(RunTabrelay({"session=" + session, "logfile=" + Home.Dir().File("again.log")}).Status, 1);
    EXPECT_EQ(Contents(Target, "BIG"), full);

    // In a workspace, the next session connects again before it loads.
    Admin->ExecSQL("truncate \"" + Target + "\".\"BIG\"; drop table \"" + Target + "\".\"SMALL\"");
    const std::string workspace = WriteFile("ws.txt", TableSession("big.uld", "Append") + "\n" +
                                                          SchemaSession("small.ula", Target, {"SMALL"}) + "\n");
    TLines args = CmdParams();
    args.insert(args.end(), {"workspace=" + workspace, "logfile=" + Home.Dir().File("ws.log")});
    TRunningProgram inWorkspace(TabrelayBin(), args);
    WaitIntoTheRun(inWorkspace);
    CutTheTarget();
    EXPECT_EQ(inWorkspace.Wait().Status, 1);
    const TLines wsLines = LogLines(Home.Dir().File("ws.log"));
    EXPECT_NE(std::find(wsLines.begin(), wsLines.end(),
                        "[info]\tConnected again to the target database, lost in an earlier session"),
              wsLines.end())
        << ::testing::PrintToString(wsLines);
    EXPECT_EQ(Contents(Target, "BIG"), "0/0");
    EXPECT_EQ(Contents(Target, "SMALL"), "5/15");
}

TEST_F(FaultTolerance, TheRunThatLosesTheCreationOfATableSaysWhy)
{
    // Another run creates the table and has not committed yet: the run's
    // own creation waits for it, and fails once it commits.
    std::unique_ptr<TConnection> other = ConnectPostgres(Pg);
    other->StartTransaction();
    other->ExecSQL("create table \"" + Target + "\".\"SMALL\" (\"ID\" numeric(10) primary key)");
    const std::string otherPid = Scalar(*other, "select pg_backend_pid()");
    auto run = Start(SchemaSession("small.ula", Target, {"SMALL"}), "small.log");
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    const std::string waiting =
        "select count(*) from pg_stat_activity where " + otherPid + " = any(pg_blocking_pids(pid))";
    while (Scalar(*Admin, waiting) == "0" && run->Running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(10ms);
    ASSERT_TRUE(run->Running()) << "the run did not wait for the other creation";
    other->Commit();
    EXPECT_EQ(run->Wait().Status, 0);
    const TLines lines = LogLines(Home.Dir().File("small.log"));
    const std::string why = "[warn]\tThe target table SMALL could not be created; the unit goes on with a table of "
                            "that name if there is one: ERROR:  ";
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(why); }))
        << ::testing::PrintToString(lines);
    EXPECT_FALSE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("current transaction is aborted") != std::string::npos;
    })) << ::testing::PrintToString(lines);
    // The unit went on into the table the other run made.
    EXPECT_EQ(Contents(Target, "SMALL"), "5/15");
}

TEST_F(FaultTolerance, CommitByBatchKeepsWhatAKilledRunStored)
{
    const std::string config = Home.DataHome() + "/Tabrelay/config.ini";
    std::filesystem::create_directories(Home.DataHome() + "/Tabrelay");
    CreateTargetBig();
    const std::string session = TableSession("append.uld", "Append");

    WriteWholeFile(config, "[DBImport]\r\nCommit=sometimes\r\n");
    EXPECT_EQ(Run({"session=" + session}).Status, 1);
    const TLines lines = LogLines(Log());
    // The log names the file, here the older per-user place, which is still read.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "[info]\tSettings from " + config);
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "[error]\tconfig.ini [DBImport] Commit=sometimes is not a commit mode: use \"unit\" or "
                        "\"batch\""),
              lines.end())
        << ::testing::PrintToString(lines);
    EXPECT_EQ(Contents(Target, "BIG"), "0/0");

    WriteWholeFile(config, "[DBImport]\r\nCommit=batch\r\n");
    CleanRun(session, "clean.log");
    EXPECT_EQ(Contents(Target, "BIG"), Full);
    Admin->ExecSQL("truncate \"" + Target + "\".\"BIG\"");
    auto run = Start(session, "killed.log");
    WaitIntoTheRun(*run, true);
    run->Kill();
    run->Wait();
    WaitForNoWriters();
    const int stored = Rows("BIG");
    EXPECT_GT(stored, 0);
    EXPECT_LT(stored, BigRows);
}

TEST_F(FaultTolerance, TwoReplaceRunsAtOnceLeaveTheSourceRows)
{
    CreateTargetBig();
    const std::string session = TableSession("replace.uld", "Replace");
    auto first = Start(session, "first.log");
    auto second = Start(session, "second.log");
    EXPECT_EQ(first->Wait().Status, 0);
    EXPECT_EQ(second->Wait().Status, 0);
    EXPECT_EQ(Contents(Target, "BIG"), Full);
}

TEST_F(FaultTolerance, AQuerySourceOnlyReads)
{
    OraAdmin->ExecSQL("create table \"" + Source + "\".\"VICTIM\" (\"X\" numeric)");
    Admin->ExecSQL("create table \"" + Target + "\".\"OUT\" (\"X\" numeric)");
    const std::string victim = "\"" + Source + "\".\"VICTIM\"";
    struct Case {
        std::string Sql;
        std::string Line; // a line of the log starts so
    } cases[] = {
        {"select 1 as \"X\" from dual; DROP TABLE " + victim, "The query of session \""},
        {"insert into " + victim + " values (7) returning \"X\"", "ERROR:  cannot execute INSERT in a read-only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Sql);
        auto session = Sessions->NewSession(*TConvertTypeOptions::FromConvertType("QueryToTable"));
        dynamic_cast<TQuerySourceOptions&>(session->SourceSet().SourceOptions()).SetSql(c.Sql);
        auto& dest = dynamic_cast<TTableDestOptions&>(session->DestSet().DestOptions());
        dest.SetSchema(Target);
        dest.SetTable("OUT");
        dest.SetImportMode("Append");
        // Saved without refreshing from the database, as a user writes it by hand.
        const std::string file = Home.Dir().File("query.ulq");
        session->SaveToFile(file);
        AddSections(file);
        EXPECT_EQ(Run({"session=" + file}).Status, 1);
        const TLines lines = LogLines(Log());
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find(c.Line) != std::string::npos;
        })) << ::testing::PrintToString(lines);
        EXPECT_EQ(Scalar(*OraAdmin, "select count(*) from " + victim), "0");
    }
}

} // namespace
