// Rows per second of one transfer run from the window's convert page
// (offscreen) against the same transfer run as the command line runs a
// session file, in one process over the same connections. The window's run
// must reach at least 0.9 of the command line's rate.
//   tabrelay_window_bench [rows]   (default 1000000)
#include "BenchRows.h"
#include "BenchServers.h"
#include "app/UConvertSessionCmdHandler.h"
#include "dac/UConnection.h"
#include "dac/UQuery.h"
#include "db/UDBObjectFactory.h"
#include "model/UDBToDBSessionObjectFactory.h"
#include "model/USessionFileReader.h"
#include "model/USessionManager.h"
#include "settings/URunSettings.h"
#include "ui/wizard/U1To1Wizard.h"

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>

namespace {

// The target schema is dropped and recreated at the start, and dropped again at the end when both
// counts match.
constexpr const char* TargetSchema = "tr_window_bench";

// Times one call of run in wall-clock seconds on the steady clock.
double Seconds(const std::function<void()>& run)
{
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::string Count(TConnection& target)
{
    TQuery q(target);
    // BENCH_ROWS is quoted to keep its upper-case name, matching the create statement in main.
    q.SetSQL(std::string("select count(*) from ") + TargetSchema + ".\"BENCH_ROWS\"");
    q.Open();
    // The count comes back as text and is compared with std::to_string(rows).
    return q.Fields(0).AsString();
}

} // namespace

int main(int argc, char** argv)
{
    const long rows = argc > 1 ? std::atol(argv[1]) : 1000000;
    // The last argument 0 keeps a QT_QPA_PLATFORM that is already set; otherwise the window runs
    // offscreen.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // QApplication keeps a reference to the count, so it must be a variable that outlives app.
    // Only the program name is passed on.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);

    const auto standin = NewStandinFactory();
    TDBObjectFactory& source = *standin;
    // The source rows live until main returns, across all four runs.
    const TBenchRows sourceRows(source.GetConnection(), rows);
    TDBObjectFactory target("Postgres");
    LogOnTarget(target);
    TConnection& t = target.GetConnection();
    // The cascade drop comes first, so a schema left by an earlier stopped run does not make the
    // create fail.
    t.ExecSQL(std::string("drop schema if exists ") + TargetSchema + " cascade; create schema " + TargetSchema +
              "; create table " + TargetSchema +
              ".\"BENCH_ROWS\" (\"ID\" integer, \"AMOUNT\" numeric(12,2), \"NAME\" varchar(100),"
              " \"DAY\" timestamp, \"STAMP\" timestamp(6), \"NOTE\" varchar(200))");
    TDBToDBSessionObjectFactory sessions(source, target);

    // Replace: every run starts from an empty table.
    const std::string file = "/tmp/tabrelay_window_bench.uld";
    {
        std::ofstream s(file, std::ios::binary | std::ios::trunc);
        // The file uses CRLF line ends. LoadType=Replace empties the target before each run, so
        // every count check expects exactly rows.
        s << "[Load]\r\nConvertType=TableToTable\r\nSourceType=Table\r\nDestType=Table\r\n"
          << "SourceSchema=" << TBenchRows::Schema << "\r\nSourceTable=" << TBenchRows::Table << "\r\n"
          << "DestSchema=" << TargetSchema << "\r\nDestTable=BENCH_ROWS\r\nLoadType=Replace\r\n"
          << "DestFields=ID;integer;;|AMOUNT;numeric;;|NAME;varchar;;|DAY;timestamp;;|STAMP;timestamp;;|NOTE;varchar;;"
             "\r\n"
          << "LoadRowsType=All\r\nErrorsToAllow=0\r\n";
    }
    TSessionManager manager;
    const auto windowRun = [&] {
        T1To1Wizard wizard(sessions, manager, "TableToTable");
        wizard.show();
        if (!wizard.LoadSession(file)) {
            std::cerr << "window_bench: the session did not load\n";
            std::exit(1);
        }
        // Only wizard.Next() is timed; building the wizard and loading the session are not.
        return Seconds([&] { wizard.Next(); });
    };
    const auto commandLineRun = [&] {
        return Seconds([&] {
            // A new handler per run, reading the file again with default run settings.
            TConvertSessionCmdHandler(sessions).RunSession(TSessionFileReader(file, ""),
                                                           "/tmp/tabrelay_window_bench.log", TRunSettings());
        });
    };

    // 1e300 means no time measured yet, so the first std::min takes the measured value.
    double window = 1e300;
    double commandLine = 1e300;
    // Alternating, best of two each: the two share the machine with whatever else runs.
    for (int round = 0; round < 2; ++round) {
        commandLine = std::min(commandLine, commandLineRun());
        // Count is queried a second time only to print the mismatching value.
        if (Count(t) != std::to_string(rows)) {
            std::cerr << "window_bench: the command line stored " << Count(t) << " rows\n";
            return 1;
        }
        window = std::min(window, windowRun());
        if (Count(t) != std::to_string(rows)) {
            std::cerr << "window_bench: the window stored " << Count(t) << " rows\n";
            return 1;
        }
    }
    t.ExecSQL(std::string("drop schema ") + TargetSchema + " cascade");
    const double windowRate = rows / window;
    const double commandLineRate = rows / commandLine;
    std::printf("command line: %.2f s, %.0f rows/s\n", commandLine, commandLineRate);
    std::printf("window:       %.2f s, %.0f rows/s\n", window, windowRate);
    std::printf("window / command line: %.2f (at least 0.90 wanted)\n", windowRate / commandLineRate);
    // For example, 1000000 rows taking 10 s by command line and 11 s in the window gives 90909
    // against 100000 rows/s. That is a ratio of 0.909, which passes.
    return windowRate >= 0.9 * commandLineRate ? 0 : 1;
}
