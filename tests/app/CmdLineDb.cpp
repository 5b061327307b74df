// The unattended run through the real executable, against the Oracle
// stand-in and the test PostgreSQL: logons, workspaces, SQL files and the
// four kinds of session, run directly and through a generated script.
#include "CmdLineRun.h"
#include "app/ULogonBatchOptions.h"
#include "model/UNItemDestSetOptions.h"
#include "model/UNItemSourceSetOptions.h"
#include "model/UNToNItemMapOptions.h"
#include "model/UQuerySourceOptions.h"
#include "model/USchemaChoiceOptions.h"
#include "model/USchemaContainOptions.h"
#include "model/UTableSourceOptions.h"
#include "settings/UMyIniFile.h"
#include "util/UStrUtils.h"
#include "util/UStringList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <regex>

namespace {

using CmdLineDb = CmdLineRun;

bool HasErrorLine(const TLines& lines)
{
    return std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("[error]"); });
}

// The run's lines with the elapsed times left out.
TLines WithoutTimes(const TLines& lines)
{
    static const std::regex elapsed("Elapsed: .*$");
    TLines out;
    for (const std::string& l : lines)
        out.push_back(std::regex_replace(l, elapsed, "Elapsed: *"));
    return out;
}

// Lines of a run with every number replaced, so that two runs compare.
TLines WithoutNumbers(const TLines& lines)
{
    static const std::regex digits("[0-9]+");
    TLines out;
    for (const std::string& l : lines)
        out.push_back(std::regex_replace(l, digits, "#"));
    return out;
}

} // namespace

// Each case runs the program with arguments that cannot log on, and expects status 1 and a log of
// exactly one line. No case gets past logon, so the table "wide" is still empty after all of them.
TEST_F(CmdLineDb, LogonFailuresAreOneErrorLineAndNothingRuns)
{
    // The plain session gets both logon sections further down, after the bad copies are saved.
    // sourceOnly gets only the source section, so it has no target logon.
    const std::string session = SaveSession("s.uld");
    const std::string sourceOnly = SaveSession("source only.uld");
    TOracleDBLogonOption source = SourceOption();
    source.SaveToIni(sourceOnly, "SourceDB");
    const std::string badSource = SaveSession("bad source.uld");
    // A non-empty password replaces the real one only on its own side: bad source has a wrong
    // source password and bad target has a wrong target one.
    AddSections(badSource, "wrong");
    const std::string badTarget = SaveSession("bad target.uld");
    AddSections(badTarget, "", "wrong");
    AddSections(session);
    const std::string workspace = WriteFile("ws.txt", session + "\n");
    // The second parameter of CmdParams is the source password. Giving it a wrong value leaves the
    // user, server and database parameters as they are.
    TLines wrongCmd = CmdParams();
    wrongCmd[1] = "oracle_password=wrong";

    // Never written, so this session key names a file that does not exist.
    const std::string missing = Home.Dir().File("missing.uld");
    struct Case {
        TLines Args;
        std::string Line; // the whole log: one error line starting so
    } cases[] = {
        {{}, "[error]\tCan not logon Source DB, no cmd params, no ini values."},
        // The logon happens once, before the workspace is read.
        {{"workspace=" + workspace}, "[error]\tCan not logon Source DB, no cmd params, no ini values."},
        {{"session=" + sourceOnly}, "[error]\tCan not logon Target DB, no cmd params, no ini values."},
        // Both sides are on one server here: only the side tells them apart.
        {{"session=" + badSource}, "[error]\tCan not logon Source DB: Can not via ini login database . "},
        {{"session=" + badTarget},
         "[error]\tCan not logon Target DB: Can not via ini login database " + Pg.database + ". "},
        // A key naming a server switches both sides to the parameters, sections or not.
        {{"session=" + session, "server=" + Pg.host},
         "[error]\tCan not logon Source DB: Can not via cmd login database . "},
        {wrongCmd, "[error]\tCan not logon Source DB: Can not via cmd login database . "},
        // The missing file is said, not the logon it leaves without sections.
        {{"session=" + missing}, "[error]\tsession file: " + missing + " not exists."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.Args));
        const TRunResult r = Run(c.Args);
        EXPECT_EQ(r.Status, 1);
        const TLines lines = LogLines(Log());
        // ASSERT stops the case here, because reading lines[0] of an empty log would be invalid.
        ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
        EXPECT_TRUE(lines[0].starts_with(c.Line)) << lines[0];
        // The wrong password must not be echoed into the error line.
        EXPECT_EQ(lines[0].find("wrong"), std::string::npos) << lines[0];
    }
    // None of the runs logged on, so none of them could load a row.
    EXPECT_EQ(Rows("wide"), 0);
}

TEST_F(CmdLineDb, SqlFilesRunOnTheirDatabaseInOrderOfPrecedence)
{
    // A schema of the name of the target's on the source too: a script
    // creates its table in the same schema whichever database runs it.
    TScratchSchema sourceSide;
    sourceSide.Create(Ora);
    const std::string schema = Scratch.Quoted();
    // Each script creates one marker table, so finding a marker on a database shows which script
    // ran and where. tr_cl_first and tr_cl_never belong to the failing script below.
    const char* const markers[] = {"tr_cl_source_sql", "tr_cl_dest_sql", "tr_cl_sql", "tr_cl_first", "tr_cl_never"};
    // Drops every marker from both databases so that each case starts with none. "if exists" keeps
    // this harmless for tables that were never created.
    auto dropMarkers = [&] {
        for (const char* t : markers)
            for (TConnection* c : {Admin.get(), OraAdmin.get()})
                c->ExecSQL("drop table if exists " + schema + "." + t);
    };
    auto create = [&](const char* t) { return "create table " + schema + "." + t + " (x int)"; };
    const std::string sourceSql = WriteFile("source.sql", create("tr_cl_source_sql"));
    const std::string destSql = WriteFile("dest.sql", create("tr_cl_dest_sql"));
    const std::string sql = WriteFile("any.sql", create("tr_cl_sql"));
    struct Case {
        TLines Keys;
        std::string Text;
        const char* Table;
        TConnection* RunsOn;
    } cases[] = {
        {{"sql=" + sql, "dest_sql=" + destSql, "source_sql=" + sourceSql},
         create("tr_cl_source_sql"),
         "tr_cl_source_sql",
         OraAdmin.get()},
        {{"sql=" + sql, "dest_sql=" + destSql}, create("tr_cl_dest_sql"), "tr_cl_dest_sql", Admin.get()},
        {{"SQL=" + sql}, create("tr_cl_sql"), "tr_cl_sql", OraAdmin.get()},
    };
    // The cases trace the precedence. With all three keys, only source_sql runs, on the source.
    // Without it, dest_sql runs on the target. sql alone runs on the source, and the upper-case
    // "SQL" key still counts. The log shows only the chosen statement.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Table);
        TLines args = CmdParams();
        args.insert(args.end(), c.Keys.begin(), c.Keys.end());
        EXPECT_EQ(Run(args).Status, 0);
        EXPECT_EQ(LogLines(Log()),
                  (TLines{"[info]\tstart execute sql.", "[info]\t" + c.Text, "[info]\tend execute sql."}));
        // Only the chosen marker may exist, and only on the database that ran it. Every other
        // marker on either side must be absent.
        for (const char* t : markers)
            for (TConnection* db : {Admin.get(), OraAdmin.get()})
                EXPECT_EQ(TableExists(*db, Target, t), t == std::string(c.Table) && db == c.RunsOn) << t;
        dropMarkers();
    }

    // The failing statement stops the script; the statements before it stay done.
    const std::string failing =
        create("tr_cl_first") + ";\nselect * from no_such_table;\n" + create("tr_cl_never") + ";";
    TLines args = CmdParams();
    args.push_back("sql=" + WriteFile("failing.sql", failing));
    EXPECT_EQ(Run(args).Status, 1);
    TLines lines = LogLines(Log());
    // The four lines are start, the script text, the error and the end line. The end line is
    // logged even when the script fails.
    ASSERT_EQ(lines.size(), 4u);
    // The whole script, line breaks included, is logged as a single entry.
    EXPECT_EQ(lines[1], "[info]\t" + failing);
    EXPECT_TRUE(lines[2].starts_with("[error]\texception: ")) << lines[2];
    EXPECT_NE(lines[2].find("no_such_table"), std::string::npos) << lines[2];
    EXPECT_EQ(lines[3], "[info]\tend execute sql.");
    EXPECT_TRUE(TableExists(*OraAdmin, Target, "tr_cl_first"));
    EXPECT_FALSE(TableExists(*OraAdmin, Target, "tr_cl_never"));
    dropMarkers();

    // Reuses args with the sql key replaced by dest_sql naming an absent file. The read failure is
    // reported as an exception between the usual start and end lines, and the status is 1.
    args.back() = "dest_sql=" + Home.Dir().File("missing.sql");
    EXPECT_EQ(Run(args).Status, 1);
    EXPECT_EQ(LogLines(Log()), (TLines{"[info]\tstart execute sql.",
                                       "[error]\texception: Cannot read \"" + Home.Dir().File("missing.sql") +
                                           "\": No such file or directory",
                                       "[info]\tend execute sql."}));
}

// A copy of a valid session with both sections is refused only because of its upper-case
// extension. The log names the file, then the error, and no rows load.
TEST_F(CmdLineDb, SessionFileWithCapitalExtensionIsInvalid)
{
    const std::string file = Home.Dir().File("S.ULD");
    std::filesystem::copy_file(SaveSession("s.uld"), file);
    AddSections(file);
    EXPECT_EQ(Run({"session=" + file}).Status, 1);
    EXPECT_EQ(LogLines(Log()), (TLines{"[info]\t" + file, "[error]\tinvalid session file: " + file}));
    EXPECT_EQ(Rows("wide"), 0);
}

TEST_F(CmdLineDb, SessionLogsOnFromItsSectionsOrFromParameters)
{
    const std::string session = SaveSession("from sections.uld");
    AddSections(session);
    // Logon from the sections alone: the log opens with the session path and the 5 CUSTOMERS rows
    // arrive.
    TRunResult r = Run({"session=" + session});
    TLines lines = LogLines(Log());
    EXPECT_EQ(r.Status, 0) << ::testing::PrintToString(lines);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "[info]\t" + session);
    EXPECT_FALSE(HasErrorLine(lines));
    EXPECT_EQ(Rows("wide"), 5);

    // Parameters win over sections that would fail.
    const std::string wrongSections = SaveSession("wrong sections.uld");
    // Both sections carry wrong passwords, so only the command-line parameters can log on.
    AddSections(wrongSections, "wrong", "wrong");
    TLines args = CmdParams();
    args.push_back("session=" + wrongSections);
    EXPECT_EQ(Run(args).Status, 0);
    EXPECT_FALSE(HasErrorLine(LogLines(Log())));
    // 5 more rows appended to the 5 of the first run make 10.
    EXPECT_EQ(Rows("wide"), 10);
}

// Every part of a session takes its keys from one reading of the file:
// counted as the kernel sees it, so that no part can read it again unseen.
TEST_F(CmdLineDb, ARunOpensItsSessionFileOnce)
{
    // A probe run of strace on "true". Where tracing is not allowed, the test is skipped instead
    // of failing.
    if (RunProgram("/usr/bin/strace", {"-o", "/dev/null", "true"}).Status != 0)
        GTEST_SKIP() << "strace cannot trace here";
    const std::string session = SaveSession("once.uld");
    AddSections(session);
    const std::string trace = Home.Dir().File("trace.txt");
    // -f also follows child processes, and only open and openat calls are written to the trace
    // file.
    const TRunResult r = RunProgram("/usr/bin/strace", {"-f", "-e", "trace=open,openat", "-o", trace, TabrelayBin(),
                                                        "session=" + session, "logfile=" + Log()});
    EXPECT_EQ(r.Status, 0) << r.Stderr;
    EXPECT_EQ(Rows("wide"), 5);
    TStringList calls;
    calls.SetText(ReadWholeFile(trace));
    int opens = 0;
    // Matching the quoted full path counts only calls on this file, not on other files in the same
    // directory. Each matching trace line counts as one open.
    for (const std::string& call : calls.Items())
        opens += call.find("\"" + session + "\"") != std::string::npos;
    EXPECT_EQ(opens, 1);
}

// Passwords kept off the command line: each source is tried when the ones
// before it give none, and a password file others can read is refused.
TEST_F(CmdLineDb, PasswordsComeFromFilesAndTheEnvironment)
{
    // The session is saved without logon sections, so the parameters kept below are the only logon
    // settings in it.
    const std::string session = SaveSession("private.uld");
    TLines args;
    // Drops every parameter whose text contains "password" in any letter case. This removes both
    // password parameters and keeps the user, server and database ones.
    for (const std::string& arg : CmdParams())
        if (LowerCase(arg).find("password") == std::string::npos)
            args.push_back(arg);
    args.push_back("session=" + session);
    const std::string oraFile = WriteFile("ora.pw", Ora.password + "\n");
    // One line in the host:port:database:user:password form of the libpq password file. It is made
    // owner-only, as the source password file must also be.
    const std::string pgpass =
        WriteFile("pgpass", Pg.host + ":" + Pg.port + ":" + Pg.database + ":" + Pg.user + ":" + Pg.password + "\n");
    std::filesystem::permissions(pgpass, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    const TScopedEnv noPgPassword("PGPASSWORD", nullptr);
    const TScopedEnv noOraPassword("TABRELAY_ORACLE_PASSWORD", nullptr);

    // A file that others can read: refused by name, nothing runs.
    std::filesystem::permissions(oraFile, std::filesystem::perms(0644));
    TLines withFile = args;
    withFile.push_back("oracle_password_file=" + oraFile);
    EXPECT_EQ(Run(withFile).Status, 1);
    TLines lines = LogLines(Log());
    ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[0], "[error]\tCan not logon Source DB: oracle_password_file: " + oraFile +
                            " can be read by other users than its owner; make it private (chmod 600 " + oraFile + ").");
    // The refusal must not leak the password that the file holds.
    EXPECT_EQ(lines[0].find(Ora.password), std::string::npos);

    // A private file for the source, the password file of libpq for the target.
    std::filesystem::permissions(oraFile, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    {
        // PGPASSFILE is set only inside this block. withFile still carries the source password
        // file key.
        const TScopedEnv passFile("PGPASSFILE", pgpass.c_str());
        const TRunResult r = Run(withFile);
        EXPECT_EQ(r.Status, 0) << ::testing::PrintToString(LogLines(Log()));
    }
    EXPECT_EQ(Rows("wide"), 5);

    // The environment of both sides.
    {
        // With no password parameters or files, each side takes its password from its own
        // environment variable here.
        const TScopedEnv ora("TABRELAY_ORACLE_PASSWORD", Ora.password.c_str());
        const TScopedEnv pg("PGPASSWORD", Pg.password.c_str());
        EXPECT_EQ(Run(args).Status, 0) << ::testing::PrintToString(LogLines(Log()));
    }
    EXPECT_EQ(Rows("wide"), 10);

    // Without any, the target's server says what is missing.
    const TScopedEnv ora("TABRELAY_ORACLE_PASSWORD", Ora.password.c_str());
    const TScopedEnv noPassFile("PGPASSFILE", (Home.Dir().File("none")).c_str());
    EXPECT_EQ(Run(args).Status, 1);
    lines = LogLines(Log());
    ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
    EXPECT_TRUE(lines[0].starts_with("[error]\tCan not logon Target DB: ")) << lines[0];
    EXPECT_NE(lines[0].find("no password supplied"), std::string::npos) << lines[0];
}

// The workspace lists three session paths with CRLF line ends, and the middle file is never
// written. Logon comes from the parameters, since the saved sessions have no sections.
TEST_F(CmdLineDb, WorkspaceRunsTheSessionsAroundAMissingOne)
{
    const std::string first = SaveSession("first.uld");
    const std::string missing = Home.Dir().File("second.uld");
    const std::string third = SaveSession("third.uld");
    const std::string workspace = WriteFile("ws.txt", first + "\r\n" + missing + "\r\n" + third + "\r\n");
    TLines args = CmdParams();
    args.push_back("workspace=" + workspace);
    EXPECT_EQ(Run(args).Status, 1);
    const TLines lines = LogLines(Log());
    // Index of the first line equal to the given one, or lines.size() when there is none.
    auto at = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) - lines.begin(); };
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "[info]\t" + workspace);
    EXPECT_EQ(lines[1], "[info]\t" + first);
    const auto missingAt = at("[error]\tsession file: " + missing + " not exists.");
    const auto thirdAt = at("[info]\t" + third);
    // The missing file's error comes after the first session's lines and directly before the line
    // with the third session's path.
    EXPECT_LT(1, missingAt);
    EXPECT_EQ(missingAt + 1, thirdAt);
    EXPECT_LT(thirdAt + 1, static_cast<long>(lines.size())); // the third session's lines follow
    // The first and third sessions each load 5 rows. The run still ends with status 1 because of
    // the missing file.
    EXPECT_EQ(Rows("wide"), 10);
}

TEST_F(CmdLineDb, EachKindOfSessionRunsFromItsFile)
{
    // Picks the two source tables through the schema chooser of a table-set session. The reference
    // dynamic_casts throw std::bad_cast if the session holds other option types.
    auto chooseTables = [](TConvertSession& s) {
        auto& chooser =
            dynamic_cast<TSchemaChoiceOptions&>(dynamic_cast<TNItemSourceSetOptions&>(s.SourceSet()).Chooser());
        chooser.SchemaOptions().SourceSchema = "TR_SAMPLE";
        for (const char* t : {"CUSTOMERS", "ORDERS"})
            chooser.ItemsOptions().SelectedItems.Add(t);
    };
    const std::string query = "select \"CUSTOMER_ID\", \"NAME\" from \"TR_SAMPLE\".\"ORDERS\" o join "
                              "\"TR_SAMPLE\".\"CUSTOMERS\" c using (\"CUSTOMER_ID\")";
    // The target table quoted the way the "To Table:" log line prints it.
    const std::string wide = "\"" + Target + "\".\"wide\"";
    struct Unit {
        std::string From, To;
    };
    struct Kind {
        std::string ConvertType;
        std::string Extension;
        std::function<void(TConvertSession&)> Fill;
        // Each of 5 rows.
        std::vector<Unit> Units;
        // Target table and its rows after the run.
        std::vector<std::pair<std::string, int>> Rows;
    } kinds[] = {
        {"TableToTable",
         ".uld",
         [&](TConvertSession& s) {
             auto& src = dynamic_cast<TTableSourceOptions&>(s.SourceSet().SourceOptions());
             src.SetSchemaName("TR_SAMPLE");
             src.SetTableName("CUSTOMERS");
             IntoWide(s);
         },
         {{"Table: TR_SAMPLE.CUSTOMERS", wide}},
         {{"wide", 5}}},
        {"QueryToTable",
         ".ulq",
         [&](TConvertSession& s) {
             dynamic_cast<TQuerySourceOptions&>(s.SourceSet().SourceOptions()).SetSql(query);
             IntoWide(s);
         },
         {{"Query: " + query, wide}},
         {{"wide", 5}}},
        {"TableSetToTable",
         ".uls",
         [&](TConvertSession& s) {
             chooseTables(s);
             IntoWide(s);
         },
         {{"Table: TR_SAMPLE.CUSTOMERS", wide}, {"Table: TR_SAMPLE.ORDERS", wide}},
         {{"wide", 10}}},
        {"TableSetToTableSet",
         ".ula",
         [&](TConvertSession& s) {
             chooseTables(s);
             auto& container =
                 dynamic_cast<TSchemaContainOptions&>(dynamic_cast<TNItemDestSetOptions&>(s.DestSet()).Container());
             container.SetDestSchema(Target);
             container.SetImportMode("Append");
             dynamic_cast<TNToNItemMapOptions&>(s.ItemMap()).Items = {{true, "CUSTOMERS", "To Be Created"},
                                                                      {true, "ORDERS", "To Be Created"}};
         },
         {{"Table: TR_SAMPLE.CUSTOMERS", "\"" + Target + "\".\"CUSTOMERS\""},
          {"Table: TR_SAMPLE.ORDERS", "\"" + Target + "\".\"ORDERS\""}},
         {{"CUSTOMERS", 5}, {"ORDERS", 5}}},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.ConvertType);
        // Empties wide before each kind, so its count reflects this run only. TableSetToTableSet
        // writes into its own CUSTOMERS and ORDERS tables instead.
        Admin->ExecSQL("truncate \"" + Target + "\".wide");
        auto session = Sessions->NewSession(*TConvertTypeOptions::FromConvertType(k.ConvertType));
        k.Fill(*session);
        const std::string file = Home.Dir().File("kind" + k.Extension);
        session->SaveToFile(file);
        // The saved session gets both logon sections, so the run needs no parameters.
        AddSections(file);

        EXPECT_EQ(Run({"session=" + file}).Status, 0);
        TLines expected{"[info]\t" + file, "Start Convert"};
        for (const Unit& u : k.Units) {
            expected.push_back("[info]\tSourceOptions.PrepareConvert");
            // The sources of one shared target table prepare it once.
            if (&u == &k.Units.front() || k.ConvertType != "TableSetToTable")
                expected.push_back("[info]\tImport mode: Append");
            expected.insert(expected.end(), {"From " + u.From, "To Table: " + u.To, "5 records    Elapsed: *"});
        }
        // Each unit moves 5 rows. Two units give "Total Convert Records: 10" and one unit gives 5.
        const std::string total = std::to_string(5 * k.Units.size());
        expected.insert(expected.end(), {"Total Convert Records: " + total, "End Convert"});
        // The per-table summary appears only for sessions of more than one unit. With 2 units it
        // reads Total 2, Converted 2, Succeeded 2 and Failed (partly) 0.
        if (k.Units.size() > 1) {
            const std::string n = std::to_string(k.Units.size());
            expected.insert(expected.end(), {"Total " + n + " tables", "Converted " + n + " tables",
                                             "Succeeded " + n + " tables", "Failed (partly) 0 tables"});
        }
        EXPECT_EQ(WithoutTimes(LogLines(Log())), expected);
        for (const auto& [table, rows] : k.Rows)
            EXPECT_EQ(Rows(table), rows) << table;
    }
}

// narrow is too small for the source's columns, and typed has numeric columns that reject the
// names. Each one, run alone, ends with status 1 and an empty table.
TEST_F(CmdLineDb, AFailedUnitFailsTheRunAndTheNextSessionStillRuns)
{
    Admin->ExecSQL("create table \"" + Target + "\".narrow (c1 text, c2 text)");
    Admin->ExecSQL("create table \"" + Target +
                   "\".typed (c1 numeric, c2 numeric, c3 text, c4 text, c5 text, "
                   "c6 text, c7 text, c8 text)");
    // Builds a TableToTable session of CUSTOMERS, then points its target from wide to the given
    // table. The schema and the Append mode stay as set.
    auto into = [&](const std::string& name, const std::string& table) {
        auto session = Sessions->NewSession(*TConvertTypeOptions::FromConvertType("TableToTable"));
        auto& src = dynamic_cast<TTableSourceOptions&>(session->SourceSet().SourceOptions());
        src.SetSchemaName("TR_SAMPLE");
        src.SetTableName("CUSTOMERS");
        IntoWide(*session);
        dynamic_cast<TTableDestOptions&>(session->DestSet().DestOptions()).SetTable(table);
        const std::string file = Home.Dir().File(name);
        session->SaveToFile(file);
        return file;
    };
    // Too few columns: the unit fails before any row.
    const std::string failing = into("narrow.uld", "narrow");
    // Names into a number column: every row is rejected.
    const std::string rejecting = into("typed.uld", "typed");
    const std::string good = into("good.uld", "wide");
    TLines args = CmdParams();
    // Between runs args holds only the parameters: the session key is pushed before each run and
    // popped after it.
    for (const std::string& session : {failing, rejecting}) {
        SCOPED_TRACE(session);
        args.push_back("session=" + session);
        EXPECT_EQ(Run(args).Status, 1);
        args.pop_back();
        // A failing unit still writes lines to the log.
        EXPECT_NE(LogLines(Log()).size(), 0u);
    }
    EXPECT_EQ(Rows("narrow") + Rows("typed"), 0);

    // The workspace lists both failing sessions before the good one. The status is still 1, yet
    // the good session starts and loads its 5 rows.
    args.push_back("workspace=" + WriteFile("ws.txt", failing + "\n" + rejecting + "\n" + good + "\n"));
    EXPECT_EQ(Run(args).Status, 1);
    const TLines lines = LogLines(Log());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "[info]\t" + good), lines.end());
    EXPECT_EQ(Rows("wide"), 5);
}

// Creates a batch script that runs the executable with both logons, the session and the log file,
// and runs it through /bin/sh. It then runs the same session directly and compares the two logs.
TEST_F(CmdLineDb, GeneratedScriptRunsLikeTheDirectRun)
{
    const std::string session = SaveSession("scripted run.uld");
    TOracleDBLogonOption source = SourceOption();
    TPostgresDBLogonOption target = TargetOption();
    TLogonBatchOptions options(&source, &target);
    options.Executable = TabrelayBin();
    options.SessionFile = session;
    options.LogFile = Log();
    options.BatchFile = Home.Dir().File("scripted run.sh");
    // A batch file is created only from options that pass validation, so the test stops here with
    // the reason otherwise.
    ASSERT_TRUE(options.Validate()) << options.ErrorMessage;
    options.CreateBatchFile();

    const TRunResult scripted = RunProgram("/bin/sh", {options.BatchFile});
    EXPECT_EQ(scripted.Status, 0) << scripted.Stderr;
    const TLines scriptedLines = LogLines(Log());
    EXPECT_EQ(Rows("wide"), 5);

    // The table is emptied so that the direct run loads the same 5 rows again.
    Admin->ExecSQL("truncate \"" + Target + "\".wide");
    // Only the session is given, so the direct run must log on from what the session file holds
    // once the batch file has been created.
    const TRunResult direct = Run({"session=" + session});
    EXPECT_EQ(direct.Status, scripted.Status);
    // Digits are masked on both sides, so timings and other figures that vary are ignored. All
    // other text must be identical.
    EXPECT_EQ(WithoutNumbers(LogLines(Log())), WithoutNumbers(scriptedLines));
    EXPECT_EQ(Rows("wide"), 5);
}

namespace {

bool HasLineWith(const TLines& lines, const std::string& text)
{
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

} // namespace

// Session files as a user writes them by hand: the section and the keys
// that matter, nothing the window adds.
class CmdLineHandWritten : public CmdLineRun {};

TEST_F(CmdLineHandWritten, LoadTypeWordsAndNumbersOfATable)
{
    // Two rows exist before the first run. Append keeps them and Replace removes them.
    Admin->ExecSQL("insert into \"" + Target + "\".wide (c1) values ('kept 1'), ('kept 2')");
    const std::string keys =
        "SourceSchema=TR_SAMPLE\nSourceTable=CUSTOMERS\nDestSchema=" + Target + "\nDestTable=wide\n";
    struct Case {
        std::string LoadType; // empty: no LoadType line
        std::string Mode;     // empty: refused
    } cases[] = {
        {"Replace", "Replace"},
        {"replace", "Replace"},
        {" REPLACE ", "Replace"},
        {"1", "Replace"},
        {"append", "Append"},
        {"0", "Append"},
        {"", "Append"},
        {"Merge", ""},
        {"7", ""},
        {"-1", ""},
        {"Struct Only", ""},
    };
    // The expected count, traced through the cases: Replace, replace, REPLACE and 1 each leave 5.
    // Then append gives 10, 0 gives 15 and no LoadType line gives 20. The refused values leave 20.
    int rows = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE("LoadType=" + c.LoadType);
        // Every case reuses the same file name. HandWritten rewrites it with the [Load] keys and
        // both logon sections.
        const std::string file =
            HandWritten("modes.uld", keys + (c.LoadType.empty() ? "" : "LoadType=" + c.LoadType + "\n"));
        const TRunResult r = Run({"session=" + file});
        const TLines lines = LogLines(Log());
        if (c.Mode.empty()) {
            EXPECT_EQ(r.Status, 1);
            // The message quotes the value trimmed. For a single table it accepts the numbers 0 to
            // 3 and four words.
            EXPECT_EQ(lines.back(), "[error]\tLoadType=" + Trim(c.LoadType) + " in section [Load] of " + file +
                                        " is not accepted; the accepted values are 0, 1, 2, 3, Append, Replace, "
                                        "Update, Upsert (letter case ignored).");
        } else {
            EXPECT_EQ(r.Status, 0) << ::testing::PrintToString(lines);
            EXPECT_TRUE(HasLineWith(lines, "[info]\tImport mode: " + c.Mode)) << ::testing::PrintToString(lines);
            rows = c.Mode == "Replace" ? 5 : rows + 5;
        }
        EXPECT_EQ(Rows("wide"), rows);
    }
}

TEST_F(CmdLineHandWritten, LoadTypeWordsAndNumbersOfASchema)
{
    const std::string keys = "SourceSchema=TR_SAMPLE\nSelectedItems=CUSTOMERS\nDestSchema=" + Target +
                             "\nTableMaps=-1;CUSTOMERS;To Be Created\n";
    struct Case {
        std::string LoadType;
        std::string Mode;        // empty: refused, or no rows written
        int Rows;                // of the created table afterwards
        bool EmptyFirst = false; // the created table has a key: appending twice would fail
    } cases[] = {
        {"append", "Append", 5},
        {"1", "Append", 5, true},
        {"REPLACE", "Replace", 5},
        {"0", "Replace", 5},
        {"struct only", "", 5},
        {"Update", "", 5},
        {"2", "", 5},
        {"Merge", "", 5},
    };
    // Traced: append creates and fills the table with 5 rows. 1 appends into the emptied table,
    // giving 5. REPLACE and 0 replace, giving 5. "struct only" succeeds with no import-mode line.
    // Update, 2 and Merge are refused. For a schema, 0 means Replace and 1 means Append, the other
    // way round from a single table.
    for (const Case& c : cases) {
        SCOPED_TRACE("LoadType=" + c.LoadType);
        if (c.EmptyFirst)
            Admin->ExecSQL("truncate \"" + Target + "\".\"CUSTOMERS\"");
        const std::string file = HandWritten("modes.ula", keys + "LoadType=" + c.LoadType + "\n");
        const TRunResult r = Run({"session=" + file});
        const TLines lines = LogLines(Log());
        // "struct only" is the only value with no mode that still succeeds. The comparison ignores
        // letter case.
        const bool refused = c.Mode.empty() && LowerCase(c.LoadType) != "struct only";
        EXPECT_EQ(r.Status, refused ? 1 : 0) << ::testing::PrintToString(lines);
        if (refused) {
            // For a schema the list of accepted values is shorter than for a table, and it
            // includes Struct Only.
            EXPECT_EQ(lines.back(), "[error]\tLoadType=" + c.LoadType + " in section [Load] of " + file +
                                        " is not accepted; the accepted values are Replace, Append, Struct Only, "
                                        "0, 1 (letter case ignored).");
        } else if (!c.Mode.empty()) {
            EXPECT_TRUE(HasLineWith(lines, "[info]\tImport mode: " + c.Mode)) << ::testing::PrintToString(lines);
        }
        EXPECT_EQ(Rows("CUSTOMERS"), c.Rows);
    }
}

TEST_F(CmdLineHandWritten, QueryAndTableSetSessionsNeedOnlyTheirKeys)
{
    const std::string into = "DestSchema=" + Target + "\nDestTable=wide\nLoadType=Append\n";
    // Rows 2 to 4 of the query; the line break is written as the file format says.
    const std::string query = HandWritten(
        "part.ulq", "ConvertType=QueryToTable\nSql=select \"CUSTOMER_ID\", \"NAME\" from \"TR_SAMPLE\".\"CUSTOMERS\""
                    "{<br>}order by 1\n" +
                        into + "LoadRowsType=Part\nSkipRows=1\nLoadRows=3\n");
    EXPECT_EQ(Run({"session=" + query}).Status, 0) << ::testing::PrintToString(LogLines(Log()));
    // c1 holds CUSTOMER_ID as text. Casting it to int sorts the values numerically, so skipping 1
    // row and loading 3 gives "2,3,4".
    EXPECT_EQ(Scalar(*Admin, "select string_agg(c1, ',' order by c1::int) from \"" + Target + "\".wide"), "2,3,4");

    const std::string set = HandWritten("set.uls", "SourceSchema=TR_SAMPLE\nSelectedItems=CUSTOMERS,ORDERS\n" + into);
    EXPECT_EQ(Run({"session=" + set}).Status, 0) << ::testing::PrintToString(LogLines(Log()));
    // The 3 rows of the query plus 5 of CUSTOMERS and 5 of ORDERS, all appended, make 13.
    EXPECT_EQ(Rows("wide"), 13);
}

TEST_F(CmdLineHandWritten, MessagesNameWhatIsWrong)
{
    const std::string into = "DestSchema=" + Target + "\nDestTable=wide\n";
    // "select " (7) plus MaxValueLength blanks plus "1" (1) is MaxValueLength + 8 characters. That
    // gives the 307208 against the limit of 307200 in the expected message.
    const std::string longSql = "select " + std::string(TMyIniFile::MaxValueLength, ' ') + "1";
    struct Case {
        std::string Name, Keys;
        std::string Text; // in a line of the log; "@" stands for the file
    } cases[] = {
        {"no source.uld", "SourceSchema=TR_SAMPLE\n" + into,
         "The session names no source table: its key SourceTable is missing or empty; write there the name of "
         "the table to read."},
        {"no target.uld", "SourceSchema=TR_SAMPLE\nSourceTable=CUSTOMERS\nDestSchema=" + Target + "\n",
         "The session names no target table: its key DestTable is missing or empty; write there the name of "
         "the table to load."},
        {"foo.uld", "ConvertType=Foo\nSourceSchema=TR_SAMPLE\nSourceTable=CUSTOMERS\n" + into,
         "[error]\tConvertType=Foo in section [Load] of @ is not a kind of session; the kinds are TableToTable, "
         "QueryToTable, TableSetToTable, TableSetToTableSet."},
        // Cut, it would run another query.
        {"long.ulq", "Sql=" + longSql + "\n" + into,
         "[error]\tThe value of Sql in section [Load] of @ has 307208 characters, more than the limit of 307200; "
         "shorten it (a long query can become a view)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string file = HandWritten(c.Name, c.Keys);
        EXPECT_EQ(Run({"session=" + file}).Status, 1);
        const TLines lines = LogLines(Log());
        std::string text = c.Text;
        // "@" is replaced by the file's path, which is known only once HandWritten has returned
        // it.
        if (const auto at = text.find('@'); at != std::string::npos)
            text.replace(at, 1, file);
        EXPECT_TRUE(HasLineWith(lines, text)) << ::testing::PrintToString(lines);
    }
    // None of the refused sessions loaded a row.
    EXPECT_EQ(Rows("wide"), 0);
}
