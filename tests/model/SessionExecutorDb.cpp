// Whole runs between the Oracle stand-in and the test PostgreSQL: sessions
// built in code, saved, loaded from their files and executed as the command
// line does, with the log outputer writing the run's log file. What arrived
// is read back with plain SQL.
#include "engine/RunRecorders.h"
#include "support/DbConnect.h"
#include "support/ScratchSchema.h"
#include "support/TempDir.h"
#include "support/TestEnv.h"
#include "support/TransferSides.h"

#include "dac/UQuery.h"
#include "dac/UUniProvider.h"
#include "db/UDBDictionary.h"
#include "db/UDBObjectFactory.h"
#include "engine/ULogConvertOutputer.h"
#include "model/UConvertMiscOptions.h"
#include "model/UConvertRowsSelectOptions.h"
#include "model/UConvertSession.h"
#include "model/UConvertSessionExecutor.h"
#include "model/UConvertTypeOptions.h"
#include "model/UDBToDBSessionObjectFactory.h"
#include "model/UNItemDestSetOptions.h"
#include "model/UNItemSourceSetOptions.h"
#include "model/UNToNItemMapOptions.h"
#include "model/UQuerySourceOptions.h"
#include "model/USchemaChoiceOptions.h"
#include "model/USchemaContainOptions.h"
#include "model/UTableDestOptions.h"
#include "model/UTableSourceOptions.h"
#include "util/UFileIO.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <regex>

namespace {

using namespace runrec;

// One ORDERS row of the target as "id|status|amount" ("-" for NULL).
const char* const OrdersColumns = "order_id numeric(12), customer_id numeric(10), order_date timestamp, "
                                  "amount numeric(12,2), status varchar(10)";

// What one Run hands back: Execute's result, whether every unit succeeded, the executor's record
// total, the lines of the run's log file, the labels of failed units and the batch outputer's
// outcome per unit, in the order the units reported.
struct TRun {
    bool Executed = false;
    bool AllSucceeded = false;
    std::int32_t TotalRecords = 0;
    TLines Log;
    TLines Failed;
    TLines Outcomes;
};

// Fixture for whole runs: each test gets a fresh scratch schema in the target, named by Target,
// plus an isolated home with its own documents folder. It also holds two connections that bypass
// the program's readers: StandinSql on the source database and Admin on the target. Source and
// Sessions, used by the tests, come from TTransferSides.
class SessionExecutorDb : public ::testing::Test, protected TTransferSides {
protected:
    // The order matters: the sides are connected before any session is built, and the scratch
    // schema exists before Admin or a run touches Target.
    void SetUp() override
    {
        TABRELAY_REQUIRE_ORA_STANDIN(ora);
        TABRELAY_REQUIRE_PG(pg);
        ConnectSides(ora, pg);
        // Plain SQL on both sides, past the program's own readers.
        StandinSql = NewTestConnection(ora, "PostgreSQL", ora.database);
        StandinSql->Connect();
        // Creates the schema whose name Target already holds; Target was fixed when the fixture
        // was constructed.
        Scratch.Create(pg);
        Admin = ConnectPostgres(pg);
    }

    // An empty session of the given convert type from the Sessions factory; callers then reach its
    // options through dynamic_cast to the concrete option types.
    std::unique_ptr<TConvertSession> New(const std::string& convertType)
    {
        return Sessions->NewSession(*TConvertTypeOptions::FromConvertType(convertType));
    }

    // TR_SAMPLE.ORDERS into a table of the target schema.
    std::unique_ptr<TConvertSession> Orders(const std::string& table, const std::string& mode,
                                            const std::string& key = "")
    {
        // Each dynamic_cast to a reference throws std::bad_cast if the session's options are not
        // of that type. An empty key leaves no update key; only the Update and Upsert cases pass
        // "order_id".
        auto s = New("TableToTable");
        auto& src = dynamic_cast<TTableSourceOptions&>(s->SourceSet().SourceOptions());
        src.SetSchemaName("TR_SAMPLE");
        src.SetTableName("ORDERS");
        auto& dest = dynamic_cast<TTableDestOptions&>(s->DestSet().DestOptions());
        dest.SetSchema(Target);
        dest.SetTable(table);
        dest.SetImportMode(mode);
        dest.SetUpdateKey(key);
        return s;
    }

    // Tables of TR_SAMPLE into tables of a target schema (by default the
    // test's), each to be created unless `into` names its table.
    std::unique_ptr<TConvertSession> SchemaSet(const TStringList& tables, const std::string& mode,
                                               const std::string& schema = "", const TStringList& into = {})
    {
        // Builds the session in three parts: the source comes from a schema chooser, the
        // destination from a schema container, and each table gets one enabled entry in the item
        // map.
        auto s = New("TableSetToTableSet");
        auto& chooser =
            dynamic_cast<TSchemaChoiceOptions&>(dynamic_cast<TNItemSourceSetOptions&>(s->SourceSet()).Chooser());
        chooser.SchemaOptions().SourceSchema = "TR_SAMPLE";
        chooser.ItemsOptions().SelectedItems = tables;
        auto& container =
            dynamic_cast<TSchemaContainOptions&>(dynamic_cast<TNItemDestSetOptions&>(s->DestSet()).Container());
        container.SetDestSchema(schema.empty() ? Target : schema);
        container.SetImportMode(mode);
        auto& map = dynamic_cast<TNToNItemMapOptions&>(s->ItemMap());
        for (const std::string& t : tables.Items()) {
            // Values gives an empty string for a table that `into` does not name. With into =
            // {ORDERS → orders_checked}, ORDERS maps to orders_checked and CUSTOMERS to "To Be
            // Created".
            const std::string dest = into.Values(t);
            map.Items.push_back({true, t, dest.empty() ? "To Be Created" : dest});
        }
        return s;
    }

    // Saves the session, loads it from its file and runs it as the command
    // line does, `units` of them at once; `prepare` may set the executor up.
    TRun Run(TConvertSession& built, const std::string& extension, int units = 1,
             const std::function<void(TConvertSessionExecutor&)>& prepare = {})
    {
        // ++FRuns gives every run of a test its own file, such as run1.uld or run2.ula. A later
        // load never picks up an earlier session, and each run's log stays apart.
        const std::string file = Home.Dir().File("run" + std::to_string(++FRuns) + extension);
        const std::string log = file + ".log";
        // The session that runs is the one reloaded from the file, not `built`. A run therefore
        // also checks that saving and loading keep every option the test set.
        built.SaveToFile(file);
        auto session = Sessions->LoadConvertSession(file);
        TLogConvertOutputer out;
        out.LogFile = log;
        TRecordingBatch batch;
        TConvertSessionExecutor executor;
        executor.SetSession(session.get());
        executor.SetOutputer(&out);
        executor.SetBatchOutputer(&batch);
        // prepare runs before ParallelUnits is assigned, so any unit count set inside prepare is
        // overwritten by `units`.
        if (prepare)
            prepare(executor);
        executor.Settings.ParallelUnits = units;
        TRun run;
        run.Executed = executor.Execute();
        run.AllSucceeded = executor.AllSucceeded();
        run.TotalRecords = executor.TotalRecords();
        // A log file that was never written yields an empty Log rather than an error.
        run.Log = LogFileTexts(ReadFileBytes(log).value_or(""));
        run.Failed = executor.FailedLabels().Items();
        run.Outcomes = batch.Outcomes();
        return run;
    }

    // Rows of a plain query, cells joined by "|", NULL as "-".
    static TLines Rows(TConnection& c, const std::string& sql) { return QueryRows(c, sql, "-"); }
    // Plain SQL on the target schema through the admin connection.
    TLines TargetRows(const std::string& sql) { return Rows(*Admin, sql); }
    TLines OrdersIn(const std::string& table)
    {
        // The schema name is quoted but the table name is not, so PostgreSQL folds it to lower
        // case. Rows come out in order_id order in the "id|status|amount" form of AllOrders.
        return TargetRows("select order_id, status, amount from \"" + Target + "\"." + table + " order by 1");
    }
    void CreateOrdersTable(const std::string& table, const std::string& extra = "")
    {
        // `extra` is appended inside the parentheses, so it must start with ", ", as in ", primary
        // key (order_id)".
        Admin->ExecSQL("create table \"" + Target + "\"." + table + " (" + OrdersColumns + extra + ")");
    }
    // The bad file sits under the documents folder that DocumentsDir points the program to.
    std::string BadFile(const std::string& table) const { return Documents + "/Tabrelay/" + table + "_bad.csv"; }

    TScratchSchema Scratch;
    // Initialised from Scratch, so Scratch must stay declared above it.
    const std::string Target = Scratch.Name();
    TScopedEnv Backend{"TABRELAY_ORACLE_BACKEND", "standin"};
    TIsolatedHome Home;
    // Declaration order matters here: Home is built first, then Documents from it, then
    // DocumentsDir, which takes Documents' c_str.
    std::string Documents = Home.Dir().File("documents");
    TScopedEnv DocumentsDir{"XDG_DOCUMENTS_DIR", Documents.c_str()};
    std::unique_ptr<TConnection> StandinSql;
    std::unique_ptr<TConnection> Admin;

private:
    // Counts the runs of one test, for Run's file names.
    int FRuns = 0;
};

// Whole-line match only; a line that merely contains `line` does not count.
bool Has(const TLines& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The result lines of the units, "N records    Elapsed: hh:mm:ss" and what follows.
TLines UnitResults(const TLines& log)
{
    // Keeps the count and whatever follows the time, and drops the time itself. "3 records
    // Elapsed: 00:00:01.  2 rows can not convert." becomes "3 records.  2 rows can not convert.".
    // \d\d+ also accepts hours past 99.
    const std::regex result(R"(^(\d+ records)    Elapsed: \d\d+:\d\d:\d\d(.*)$)");
    TLines results;
    for (const std::string& line : log) {
        std::smatch m;
        if (std::regex_match(line, m, result))
            results.push_back(m[1].str() + m[2].str());
    }
    return results;
}

// The log with every elapsed time written as "*".
TLines WithoutTimes(TLines log)
{
    // Only the time is replaced, so "5 records    Elapsed: 00:00:02" becomes "5 records
    // Elapsed: *" and the rest of the line is still compared.
    const std::regex elapsed(R"(Elapsed: \d\d+:\d\d:\d\d)");
    for (std::string& line : log)
        line = std::regex_replace(line, elapsed, "Elapsed: *");
    return log;
}

// Used to compare logs and outcomes whose order may differ when units run at once.
TLines Sorted(TLines lines)
{
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Gives the lines after the first occurrence of marker. If marker is absent, or is the last line,
// the result is empty.
TLines After(const TLines& log, const std::string& marker)
{
    auto it = std::find(log.begin(), log.end(), marker);
    return it == log.end() ? TLines{} : TLines(std::next(it), log.end());
}

// The five TR_SAMPLE.ORDERS rows in order_id order, NULL written as "-"; row 1004 has neither
// status nor amount.
const TLines AllOrders = {"1001|NEW|150.00", "1002|SHIPPED|0.01", "1003|SHIPPED|9999999999.99", "1004|-|-",
                          "1005|NEW|42.42"};

} // namespace

TEST_F(SessionExecutorDb, TableAndQueryAndTableSetSessionsRun)
{
    // Append needs an existing table; the table is created with the same column list as the
    // source.
    CreateOrdersTable("orders_copy");
    const TRun table = Run(*Orders("orders_copy", "Append"), ".uld");
    EXPECT_TRUE(table.Executed);
    EXPECT_TRUE(table.AllSucceeded);
    EXPECT_EQ(OrdersIn("orders_copy"), AllOrders);
    EXPECT_EQ(WithoutTimes(table.Log),
              (TLines{"Start Convert", "From Table: TR_SAMPLE.ORDERS", "To Table: \"" + Target + "\".\"orders_copy\"",
                      "5 records    Elapsed: *", "Total Convert Records: 5", "End Convert"}));

    // The query session writes into a two-column table made here.
    Admin->ExecSQL("create table \"" + Target + "\".names (customer_id numeric, name text)");
    auto query = New("QueryToTable");
    // Customer 3 is left out, so four rows arrive.
    dynamic_cast<TQuerySourceOptions&>(query->SourceSet().SourceOptions())
        .SetSql("select \"CUSTOMER_ID\", \"NAME\" from \"TR_SAMPLE\".\"CUSTOMERS\" where \"CUSTOMER_ID\" <> 3");
    auto& names = dynamic_cast<TTableDestOptions&>(query->DestSet().DestOptions());
    names.SetSchema(Target);
    names.SetTable("names");
    names.SetImportMode("Append");
    const TRun q = Run(*query, ".ulq");
    EXPECT_TRUE(q.AllSucceeded);
    EXPECT_EQ(TargetRows("select customer_id, name from \"" + Target + "\".names order by 1"),
              (TLines{"1|Anna Müller", "2|山田 太郎", "4|Empty Strings", "5|O'Brien, \"Quoted\"; Ltd"}));
    EXPECT_EQ(UnitResults(q.Log), (TLines{"4 records"}));

    // Two tables into one: "Replace" empties the shared table once, before the first.
    Admin->ExecSQL("create table \"" + Target +
                   "\".wide (c1 text, c2 text, c3 text, c4 text, c5 text, c6 text, "
                   "c7 text, c8 text)");
    // This 'old' row must disappear, because Replace empties the destination before the first
    // source table.
    Admin->ExecSQL("insert into \"" + Target + "\".wide (c1) values ('old')");
    // Two source tables with different column counts go into one eight-column table.
    auto set = New("TableSetToTable");
    auto& chooser =
        dynamic_cast<TSchemaChoiceOptions&>(dynamic_cast<TNItemSourceSetOptions&>(set->SourceSet()).Chooser());
    chooser.SchemaOptions().SourceSchema = "TR_SAMPLE";
    for (const char* t : {"CUSTOMERS", "ORDERS"})
        chooser.ItemsOptions().SelectedItems.Add(t);
    auto& wide = dynamic_cast<TTableDestOptions&>(set->DestSet().DestOptions());
    wide.SetSchema(Target);
    wide.SetTable("wide");
    wide.SetImportMode("Replace");
    const TRun shared = Run(*set, ".uls");
    EXPECT_TRUE(shared.AllSucceeded);
    EXPECT_EQ(shared.Outcomes, (TLines{"Success", "Success"}));
    EXPECT_EQ(UnitResults(shared.Log), (TLines{"5 records", "5 records"}));
    EXPECT_EQ(After(shared.Log, "End Convert"),
              (TLines{"Total 2 tables", "Converted 2 tables", "Succeeded 2 tables", "Failed (partly) 0 tables"}));
    // 10 = 5 customers + 5 orders; without the 'old' row, Replace emptied the table only once.
    EXPECT_EQ(TargetRows("select count(*), count(c6) from \"" + Target + "\".wide"), (TLines{"10|4"}));
    // The narrower source leaves the further columns empty, not holding the wider one's values.
    EXPECT_EQ(TargetRows("select c1, c5, c6 from \"" + Target + "\".wide where c1 in ('1001', '1004') order by 1"),
              (TLines{"1001|NEW|-", "1004|-|-"}));
}

TEST_F(SessionExecutorDb, TheWholeSampleSchemaArrivesCellForCell)
{
    // Each TR_SAMPLE table goes to a table of the same name created in Target.
    const TStringList tables = Source->GetDictionary().GetTables("TR_SAMPLE");
    ASSERT_EQ(tables.Count(), 9);
    const TRun run = Run(*SchemaSet(tables, "Append"), ".ula");
    EXPECT_TRUE(run.Executed);
    EXPECT_EQ(run.Outcomes, TLines(9, "Success")) << ::testing::PrintToString(run.Log);
    // One figure per table as the source holds them; one table is empty.
    EXPECT_EQ(run.TotalRecords, 5 + 5 + 8 + 6 + 7 + 4 + 4 + 5000 + 0);
    EXPECT_EQ(After(run.Log, "End Convert"),
              (TLines{"Total 9 tables", "Converted 9 tables", "Succeeded 9 tables", "Failed (partly) 0 tables"}));

    for (const std::string& table : tables.Items()) {
        SCOPED_TRACE(table);
        // The created table's columns. Instants are compared as seconds since
        // the epoch; floating-point values in the source's own type (the
        // target may hold them as numeric); everything else as its text.
        TQuery columns(*Admin);
        // The target's columns in their order drive the comparison query that both sides run.
        columns.SetSQL("select column_name, data_type from information_schema.columns where table_schema = :s and "
                       "table_name = :t order by ordinal_position");
        columns.ParamByName("s").SetString(Target);
        columns.ParamByName("t").SetString(table);
        columns.Open();
        TQuery sourceTypes(*StandinSql);
        // format_type gives the source column's declared type text, such as "real". attnum > 0
        // leaves out system columns. quote_ident keeps mixed-case names such as "Order Lines"
        // intact.
        sourceTypes.SetSQL("select attname, format_type(atttypid, atttypmod) from pg_attribute where attrelid = "
                           "('\"TR_SAMPLE\".' || quote_ident(:t))::regclass and attnum > 0");
        sourceTypes.ParamByName("t").SetString(table);
        sourceTypes.Open();
        TStringList floats;
        for (; !sourceTypes.Eof(); sourceTypes.Next()) {
            const std::string type = sourceTypes.Fields(1).AsString();
            // Maps column name to its source floating type, for columns of type real or double
            // precision only.
            if (type == "real" || type == "double precision")
                floats.SetValue(sourceTypes.Fields(0).AsString(), type);
        }
        std::string select, order;
        int n = 0;
        for (; !columns.Eof(); columns.Next(), ++n) {
            const std::string column = columns.Fields(0).AsString();
            const std::string name = "\"" + column + "\"";
            const std::string type = columns.Fields(1).AsString();
            std::string expression = name + "::text";
            // rfind at position 0 is a prefix test, so it catches both "timestamp without time
            // zone" and "timestamp with time zone". Epoch seconds compare instants whatever text
            // form each side uses.
            if (type.rfind("timestamp", 0) == 0 || type == "date")
                expression = "extract(epoch from " + name + ")::text";
            else if (!floats.Values(column).empty())
                expression = name + "::" + floats.Values(column) + "::text";
            select += (n ? ", " : "") + expression;
            // Ordering by every column position sorts both sides identically, whatever the table's
            // key.
            order += (n ? ", " : "") + std::to_string(n + 1);
        }
        ASSERT_GT(n, 0);
        // %s stands for the schema; `at` swaps in its quoted name, so the same select list runs on
        // both sides. Every target column name must therefore exist in the source too.
        const std::string query = "select " + select + " from %s.\"" + table + "\" order by " + order;
        const auto at = [&](const std::string& schema) {
            std::string sql = query;
            // Only the first %s is replaced, and the query holds just one.
            return sql.replace(sql.find("%s"), 2, "\"" + schema + "\"");
        };
        const TLines source = Rows(*StandinSql, at("TR_SAMPLE"));
        const TLines target = Rows(*Admin, at(Target));
        ASSERT_EQ(source.size(), target.size());
        // Each failing row is printed cut to 300 characters, so wide rows keep the failure output
        // readable.
        for (std::size_t r = 0; r < source.size(); ++r)
            EXPECT_TRUE(source[r] == target[r])
                << "row " << r + 1 << ":\n  " << source[r].substr(0, 300) << "\n  " << target[r].substr(0, 300);
    }
    // The indexes follow the rows.
    EXPECT_EQ(TargetRows("select count(*) from pg_index i join pg_class c on c.oid = i.indrelid join pg_namespace n "
                         "on n.oid = c.relnamespace where n.nspname = '" +
                         Target + "' and c.relname = 'CUSTOMERS' and not i.indisprimary"),
              (TLines{"2"}));
}

TEST_F(SessionExecutorDb, ImportModes)
{
    struct TCase {
        std::string mode, key;
        TLines before, after;
    };
    // Expected effects, given a pre-filled table: Append adds all five rows and keeps 9999.
    // Replace drops both old rows. Update only rewrites 1001, which matches on order_id, and
    // inserts nothing. Upsert rewrites 1001, inserts the other four and keeps 9999.
    const TCase cases[] = {
        {"Append",
         "",
         {"9999|KEEP|2.00"},
         {AllOrders[0], AllOrders[1], AllOrders[2], AllOrders[3], AllOrders[4], "9999|KEEP|2.00"}},
        {"Replace", "", {"1001|OLD|1.00", "9999|KEEP|2.00"}, AllOrders},
        {"Update", "order_id", {"1001|OLD|1.00", "9999|KEEP|2.00"}, {"1001|NEW|150.00", "9999|KEEP|2.00"}},
        {"Upsert",
         "order_id",
         {"1001|OLD|1.00", "9999|KEEP|2.00"},
         {AllOrders[0], AllOrders[1], AllOrders[2], AllOrders[3], AllOrders[4], "9999|KEEP|2.00"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.mode);
        // Every case starts from a fresh table with a primary key on order_id, which the Update
        // and Upsert keys match on.
        Admin->ExecSQL("drop table if exists \"" + Target + "\".orders_copy");
        CreateOrdersTable("orders_copy", ", primary key (order_id)");
        for (const std::string& row : c.before) {
            // For "1001|OLD|1.00", a = 4 and b = 8, so id is "1001", amount is "1.00" and status
            // is substr(5, 3) = "OLD". Customer and date get fixed values in the table's column
            // order.
            const std::size_t a = row.find('|'), b = row.rfind('|');
            Admin->ExecSQL("insert into \"" + Target + "\".orders_copy values (" + row.substr(0, a) +
                           ", 1, '2000-01-01', " + row.substr(b + 1) + ", '" + row.substr(a + 1, b - a - 1) + "')");
        }
        const TRun run = Run(*Orders("orders_copy", c.mode, c.key), ".uld");
        EXPECT_TRUE(run.AllSucceeded) << ::testing::PrintToString(run.Log);
        EXPECT_EQ(OrdersIn("orders_copy"), c.after);
    }
}

TEST_F(SessionExecutorDb, StructureOnlyCreatesTablesWithoutRows)
{
    TStringList tables;
    tables.Add("CUSTOMERS");
    tables.Add("ORDERS");
    // "Struct Only" creates the destination tables and moves no rows.
    const TRun run = Run(*SchemaSet(tables, "Struct Only"), ".ula");
    EXPECT_TRUE(run.AllSucceeded);
    EXPECT_EQ(run.Outcomes, (TLines{"Success", "Success"}));
    EXPECT_TRUE(Has(run.Log, "Total Convert Records: 0"));
    // No unit wrote rows, so no unit has a "records    Elapsed" line.
    EXPECT_TRUE(UnitResults(run.Log).empty());
    EXPECT_EQ(
        TargetRows("select table_name from information_schema.tables where table_schema = '" + Target + "' order by 1"),
        (TLines{"CUSTOMERS", "ORDERS"}));
    EXPECT_EQ(TargetRows("select (select count(*) from \"" + Target + "\".\"CUSTOMERS\") + (select count(*) from \"" +
                         Target + "\".\"ORDERS\")"),
              (TLines{"0"}));
}

TEST_F(SessionExecutorDb, RefusedRowsAreLoggedAndKeptInTheBadFile)
{
    // The check refuses 1001 (150.00) and 1003 (9999999999.99). It passes 1004, because a check on
    // NULL is not false.
    CreateOrdersTable("orders_checked", ", check (amount < 100)");
    const TRun run = Run(*Orders("orders_checked", "Append"), ".uld");
    EXPECT_TRUE(run.Executed);
    EXPECT_FALSE(run.AllSucceeded);
    EXPECT_EQ(run.Outcomes, (TLines{"Partly"}));
    EXPECT_EQ(run.Failed.size(), 1u);
    EXPECT_EQ(OrdersIn("orders_checked"), (TLines{AllOrders[1], AllOrders[3], AllOrders[4]}));
    // 3 records written and 2 refused out of 5.
    EXPECT_EQ(UnitResults(run.Log), (TLines{"3 records.  2 rows can not convert."}));
    EXPECT_TRUE(Has(run.Log, "Total Convert Records: 3"));

    // Each refusal with the row's values and the database's reason.
    TLines refusals;
    for (const std::string& line : run.Log)
        if (line.rfind("Write Data Error, at:  Row ", 0) == 0)
            refusals.push_back(line.substr(0, line.find("\r\n")));
    EXPECT_EQ(refusals, (TLines{"Write Data Error, at:  Row 1", "Write Data Error, at:  Row 3"}));
    for (const std::string& line : run.Log)
        if (line.rfind("Write Data Error, at:  Row 3", 0) == 0) {
            // The message carries the refused cell and PostgreSQL's default constraint name, which
            // is made from the table and column.
            EXPECT_NE(line.find("Col: 3  Value: 9999999999.99  Length: 13\r\n"), std::string::npos) << line;
            EXPECT_NE(line.find("orders_checked_amount_check"), std::string::npos) << line;
        }
    const std::string bad = BadFile("orders");
    EXPECT_TRUE(Has(run.Log, "On record index 6, Please see the Bad File: " + bad + "."));

    // Exactly the refused rows.
    TStringList badLines;
    // The bad file gets one CSV line per refused row, every value in double quotes.
    badLines.SetText(ReadFileBytes(bad).value_or(""));
    ASSERT_EQ(badLines.Count(), 2) << badLines.Text();
    // Only the first line starts with the extra bytes shown; the second holds just the row.
    EXPECT_EQ(badLines[0], "\xEF\xBB\xBF\"1001\",\"1\",\"2023-01-15 10:30:00\",\"150.00\",\"NEW\"");
    EXPECT_EQ(badLines[1], "\"1003\",\"2\",\"2023-02-01 08:00:00\",\"9999999999.99\",\"SHIPPED\"");
}

TEST_F(SessionExecutorDb, TheErrorLimitStopsAfterOneMoreFailedRow)
{
    // Only 1002 (0.01) and 1004 (NULL) satisfy amount < 1.
    CreateOrdersTable("orders_checked", ", check (amount < 1)");
    auto session = Orders("orders_checked", "Append");
    // Row 1 fails and is within the allowance of 1; row 3 fails next, passes the limit and ends
    // the unit.
    session->MiscOptions().ErrorsToAllow = 1;
    const TRun run = Run(*session, ".uld");
    EXPECT_FALSE(run.AllSucceeded);
    EXPECT_EQ(run.Outcomes, (TLines{"Partly"}));
    // Row 1 and row 3 failed; rows 4 and 5 were not read.
    EXPECT_EQ(OrdersIn("orders_checked"), (TLines{AllOrders[1]}));
    EXPECT_TRUE(Has(run.Log, "Maxinum error count (1) exceeded. "));
    // The one record is 1002; both failures count, including the one that passed the limit.
    EXPECT_EQ(UnitResults(run.Log), (TLines{"1 records.  2 rows can not convert."}));
}

TEST_F(SessionExecutorDb, PartRowSelection)
{
    CreateOrdersTable("orders_copy");
    auto session = Orders("orders_copy", "Append");
    // Part mode: skip 1 and load 2 of 1001–1005 gives 1002 and 1003.
    session->RowsSelectOptions().LoadRowsType = "Part";
    session->RowsSelectOptions().SkipRows = 1;
    session->RowsSelectOptions().LoadRows = 2;
    const TRun run = Run(*session, ".uld");
    EXPECT_TRUE(run.AllSucceeded);
    EXPECT_EQ(OrdersIn("orders_copy"), (TLines{AllOrders[1], AllOrders[2]}));
    EXPECT_EQ(UnitResults(run.Log), (TLines{"2 records"}));

    // The table reader streams without counting first, so skipping every
    // row is found by reading: the unit fails and writes nothing.
    for (const int skip : {5, 7}) {
        session->RowsSelectOptions().SkipRows = skip;
        const TRun all = Run(*session, ".uld");
        EXPECT_FALSE(all.AllSucceeded);
        EXPECT_TRUE(Has(all.Log, "Error: Skip rows (" + std::to_string(skip) + ") >= Total rows (5)")) << skip;
        // The rows of the first run are untouched.
        EXPECT_EQ(OrdersIn("orders_copy"), (TLines{AllOrders[1], AllOrders[2]}));
    }
}

TEST_F(SessionExecutorDb, UnitsAtOnceGiveTheTargetsAndLinesOfUnitsOneAfterAnother)
{
    TABRELAY_REQUIRE_PG(pg);
    // A second schema for the parallel run, so both runs create the same tables side by side.
    TScratchSchema second(TScratchSchema::TLetters::Lower, "_at_once");
    second.Create(pg);
    const TStringList tables = Source->GetDictionary().GetTables("TR_SAMPLE");
    const TRun one = Run(*SchemaSet(tables, "Append"), ".ula");
    std::vector<std::size_t> inFlight;
    // The callback runs with the units in flight at that moment; each label is expected to begin
    // with "DB: ".
    const TRun three = Run(*SchemaSet(tables, "Append", second.Name()), ".ula", 3, [&](TConvertSessionExecutor& e) {
        e.OnUnitsInFlight = [&](const std::vector<TUnitInFlight>& units) {
            inFlight.push_back(units.size());
            for (const TUnitInFlight& unit : units)
                EXPECT_EQ(unit.Label.find("DB: "), 0u) << unit.Label;
        };
    });
    EXPECT_TRUE(three.Executed);
    EXPECT_TRUE(three.AllSucceeded) << ::testing::PrintToString(three.Log);
    EXPECT_EQ(three.TotalRecords, one.TotalRecords);
    // At no moment are more than the three requested units in flight.
    EXPECT_LE(*std::max_element(inFlight.begin(), inFlight.end()), 3u);

    // The same lines, the schemas' names aside, each unit's together, the totals last.
    TLines renamed = WithoutTimes(three.Log);
    // Only the first occurrence per line is renamed, so the parallel log can be compared with the
    // serial one line for line.
    for (std::string& line : renamed)
        if (const std::size_t at = line.find(second.Name()); at != std::string::npos)
            line.replace(at, second.Name().size(), Target);
    EXPECT_EQ(Sorted(renamed), Sorted(WithoutTimes(one.Log)));
    EXPECT_EQ(After(three.Log, "End Convert"), After(one.Log, "End Convert"));
    // A "From Table" line must be followed by its "To Table" line and then its result. This shows
    // that units running at once do not interleave their lines.
    for (std::size_t i = 0; i + 2 < renamed.size(); ++i)
        if (renamed[i].rfind("From Table: ", 0) == 0) {
            EXPECT_EQ(renamed[i + 1].rfind("To Table: ", 0), 0u) << renamed[i];
            // The result line must begin with its count directly followed by " records    Elapsed:
            // *", which means the first space is where that text starts.
            EXPECT_EQ(renamed[i + 2].find(" records    Elapsed: *"), renamed[i + 2].find(' ')) << renamed[i];
        }

    for (const std::string& table : tables.Items()) {
        SCOPED_TRACE(table);
        const auto rows = [&](const std::string& schema) {
            // Each row as one record text, so whole rows compare without listing columns.
            return TargetRows("select t::text from \"" + schema + "\".\"" + table + "\" t order by 1");
        };
        EXPECT_EQ(rows(second.Name()), rows(Target));
    }
}

TEST_F(SessionExecutorDb, UnitsAtOnceFailAlonePassTheirErrorLimitAloneAndShareNoDestination)
{
    // ORDERS passes its error limit, "Order Lines" cannot go into a table
    // without its columns, CUSTOMERS and DATES share one table.
    CreateOrdersTable("orders_checked", ", check (amount < 1)");
    // One int column cannot hold "Order Lines", so that unit fails while the others go on.
    Admin->ExecSQL("create table \"" + Target + "\".narrow (x int)");
    Admin->ExecSQL("create table \"" + Target +
                   "\".wide (c1 text, c2 text, c3 text, c4 text, c5 text, c6 text, "
                   "c7 text, c8 text)");
    TStringList tables, into;
    for (const char* t : {"CUSTOMERS", "ORDERS", "Order Lines", "DATES", "NUMBERS"})
        tables.Add(t);
    // ORDERS and "Order Lines" go into pre-made tables, CUSTOMERS and DATES share "wide", and
    // NUMBERS is created.
    into.SetValue("ORDERS", "orders_checked");
    into.SetValue("Order Lines", "narrow");
    into.SetValue("CUSTOMERS", "wide");
    into.SetValue("DATES", "wide");
    auto session = SchemaSet(tables, "Append", "", into);
    session->MiscOptions().ErrorsToAllow = 1;
    // The state both runs must leave behind: the row counts of wide, narrow and NUMBERS, and the
    // first ORDERS row kept. at(0) throws if no order arrived.
    const auto targets = [&] {
        return TLines{TargetRows("select count(*) from \"" + Target + "\".wide")[0],
                      TargetRows("select count(*) from \"" + Target + "\".narrow")[0], OrdersIn("orders_checked").at(0),
                      TargetRows("select count(*) from \"" + Target + "\".\"NUMBERS\"")[0]};
    };
    const TRun one = Run(*session, ".ula");
    const TLines oneTargets = targets();
    // Empties the shared tables and drops NUMBERS, so the parallel run starts from the same state
    // as the serial one and creates NUMBERS again.
    Admin->ExecSQL("truncate \"" + Target + "\".orders_checked, \"" + Target + "\".narrow, \"" + Target + "\".wide");
    Admin->ExecSQL("drop table \"" + Target + "\".\"NUMBERS\"");
    const TRun three = Run(*session, ".ula", 3);
    EXPECT_EQ(targets(), oneTargets);
    // Five customers and seven dates.
    EXPECT_EQ(oneTargets[0], "12");
    // As in the serial error-limit case, only 1002 lands before ORDERS passes its limit.
    EXPECT_EQ(oneTargets[2], AllOrders[1]);
    EXPECT_FALSE(three.AllSucceeded);
    EXPECT_EQ(Sorted(three.Outcomes), Sorted(one.Outcomes));
    EXPECT_EQ(Sorted(three.Failed), Sorted(one.Failed));
    EXPECT_EQ(Sorted(WithoutTimes(three.Log)), Sorted(WithoutTimes(one.Log)));
    // Each failed or partly failed unit gets one line after the header.
    EXPECT_EQ(After(three.Log, "Failed (partly) tables:").size(), one.Failed.size());
    EXPECT_TRUE(Has(three.Log, "Maxinum error count (1) exceeded. "));
    // Order Lines failed, ORDERS is partly done, and CUSTOMERS, DATES and NUMBERS succeeded.
    EXPECT_EQ(Sorted(one.Outcomes), (TLines{"Failed", "Partly", "Success", "Success", "Success"}));
}

TEST_F(SessionExecutorDb, AStopEndsTheUnitsAtOnceAndStartsNoOther)
{
    const TStringList tables = Source->GetDictionary().GetTables("TR_SAMPLE");
    // `running` is set in prepare, before any unit starts, so the callback can call Stop on the
    // executor.
    TConvertSessionExecutor* running = nullptr;
    const TRun run = Run(*SchemaSet(tables, "Append"), ".ula", 2, [&](TConvertSessionExecutor& e) {
        running = &e;
        e.OnUnitsInFlight = [&](const std::vector<TUnitInFlight>&) { running->Stop(); };
    });
    EXPECT_FALSE(run.Executed);
    EXPECT_TRUE(Has(run.Log, "Stopped"));
    const TLines tail = After(run.Log, "End Convert");
    ASSERT_GE(tail.size(), 2u);
    // tail[1] is "Converted N tables"; stoi reads N and stops at the following space.
    const int converted = std::stoi(tail[1].substr(std::string("Converted ").size()));
    EXPECT_LT(converted, 9) << ::testing::PrintToString(run.Log);
    // Every unit that was converted, and only those, reported an outcome.
    EXPECT_EQ(run.Outcomes.size(), static_cast<std::size_t>(converted));
}
