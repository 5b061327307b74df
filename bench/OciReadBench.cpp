// Reads scripted rows through the OCI back end and the test OCI client
// library, which stands in for the server and sleeps a given latency per
// fetch call. Prints one line for a result of two 40 MB LONG values (peak
// RSS before and after), then one for the rows: rows, round trips,
// seconds, rows/s, rows/s of the client's own work (the simulated latency
// taken out) and peak RSS.
#include "BenchServers.h"
#include "UOciScript.h"
#include "dac/UConnection.h"
#include "dac/UQuery.h"
#include "dac/UUniProviders.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <unistd.h>
#include <utility>

using namespace Oci;

namespace {

// An ORACLE_HOME whose lib folder holds the test library under a versioned name.
std::string MakeOracleHome()
{
    std::string home = "/tmp/tabrelay-oci-bench-" + std::to_string(getpid());
    std::filesystem::create_directories(home + "/lib");
    std::filesystem::create_symlink(TABRELAY_OCICLIENT, home + "/lib/libclntsh.so.19.1");
    return home;
}

// A NUMBER cell of Oracle's internal form for a positive integer below 10^8.
std::string NumberCell(unsigned v)
{
    std::string pairs;
    for (; v; v /= 100)
        pairs.insert(pairs.begin(), static_cast<char>(v % 100 + 1));
    while (pairs.size() > 1 && pairs.back() == 1)
        pairs.pop_back();
    return static_cast<char>(192 + pairs.size()) + pairs;
}

struct TRun {
    long long Rows = 0;
    std::size_t Bytes = 0;
    double Seconds = 0;
};

TRun Read(TConnection& c, const std::string& sql, int fetchRows)
{
    TQuery q(c);
    q.SpecificOptions.SetValue("FetchAll", "False");
    q.UniDirectional = true;
    q.FetchRows = fetchRows;
    q.SetSQL(sql);
    TRun run;
    auto start = std::chrono::steady_clock::now();
    q.Open();
    for (; !q.Eof(); q.Next()) {
        ++run.Rows;
        for (int i = 0; i < q.FieldCount(); ++i)
            run.Bytes += q.Fields(i).AsStringView().size();
    }
    run.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return run;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: tabrelay_oci_read_bench <rows> [latency microseconds, 1000] [fetch rows, 0: by memory]\n";
        return 2;
    }
    const long long wanted = std::atoll(argv[1]);
    const int latency = argc > 2 ? std::atoi(argv[2]) : 1000;
    const int fetchRows = argc > 3 ? std::atoi(argv[3]) : 0;
    const std::string home = MakeOracleHome();
    ::setenv("ORACLE_HOME", home.c_str(), 1);
    ::setenv("TABRELAY_ORACLE_BACKEND", "oci", 1);

    // Rows like an orders table: key, amount, code, text, date, time stamp.
    TOciScriptResult rows("SELECT ID", {{"ID", SQLT_NUM, 22, 10, 0},
                                        {"AMOUNT", SQLT_NUM, 22, 12, 2},
                                        {"CODE", SQLT_CHR, 10, 0, 0, SQLCS_IMPLICIT, 10},
                                        {"NOTE", SQLT_CHR, 400, 0, 0, SQLCS_IMPLICIT, 100},
                                        {"CREATED", SQLT_DAT, 7},
                                        {"CHANGED", SQLT_TIMESTAMP, 11, 0, 6}});
    for (unsigned i = 1; i <= 1000; ++i)
        rows.Rows.push_back({NumberCell(i), std::string("\xC2\x0D\x23\x2E", 4), "ORD-" + std::to_string(i),
                             "Lieferung an Müller & Söhne, Tor " + std::to_string(i % 7),
                             std::string("\x78\x7C\x06\x0F\x0D\x1F\x01", 7),
                             DateTimeCell({2024, 6, 15, 12, 30, 0, 123456000, 0})});
    rows.RowCount = static_cast<std::size_t>(wanted);
    TOciScript& script = TOciScript::Instance();
    script.AddResult(rows);
    // One 40 MB LONG value, read twice: the script holds it once.
    TOciScriptResult docs("SELECT DOC", {{"ID", SQLT_NUM, 22}, {"DOC", SQLT_LNG}});
    docs.Rows.push_back({NumberCell(1), std::string(40u << 20, 'L')});
    docs.RowCount = 2;
    script.AddResult(std::move(docs));
    script.SetFetchDelay(std::chrono::microseconds(latency));
    script.SetLogging(false);

    RegisterUniProviders();
    TConnection conn("Oracle");
    conn.Server = "db1:1521:ORCL";
    conn.Username = "bench";
    conn.Password = "bench";
    conn.SpecificOptions.SetValue("Direct", "True");
    conn.Connect();

    const long beforeLong = PeakRssKiB();
    TRun longs = Read(conn, "SELECT DOC FROM docs", 0);
    std::printf("oci-long  rows=%lld value_MB=40 seconds=%.2f peak_rss_MB=%.1f (%.1f before: the script's "
                "copy of the value)\n",
                longs.Rows, longs.Seconds, static_cast<double>(PeakRssKiB()) / 1024.0,
                static_cast<double>(beforeLong) / 1024.0);
    const std::size_t tripsBefore = script.CallCount("OCIStmtFetch2");
    TRun run = Read(conn, "SELECT ID, AMOUNT, CODE, NOTE, CREATED, CHANGED FROM orders", fetchRows);
    const std::size_t trips = script.CallCount("OCIStmtFetch2") - tripsBefore;
    const double clientSeconds = run.Seconds - static_cast<double>(trips) * latency / 1e6;
    std::printf("oci       rows=%lld fetch_rows=%s round_trips=%zu latency_ms=%.1f seconds=%.2f rows/s=%.0f "
                "client_rows/s=%.0f MB/s=%.1f peak_rss_MB=%.1f\n",
                run.Rows, fetchRows > 0 ? std::to_string(fetchRows).c_str() : "memory", trips, latency / 1e3,
                run.Seconds, static_cast<double>(run.Rows) / run.Seconds, static_cast<double>(run.Rows) / clientSeconds,
                static_cast<double>(run.Bytes) / run.Seconds / 1e6, static_cast<double>(PeakRssKiB()) / 1024.0);

    conn.Disconnect();
    std::filesystem::remove_all(home);
    return run.Rows == wanted && longs.Rows == 2 ? 0 : 1;
}
