// Reads a table through one back end of the database-access layer and, on
// the same data, through COPY ... TO STDOUT, the most the server can deliver.
// Prints one line: backend, rows, seconds, rows/s, COPY rows/s, ratio, peak RSS.
#include "BenchRows.h"
#include "BenchServers.h"
#include "dac/UConnection.h"
#include "dac/UQuery.h"
#include "dac/UUniProviders.h"

#include <libpq-fe.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <sys/resource.h>

namespace {

// Seconds elapsed since start on the monotonic clock, so changes to the system time do not skew a
// rate.
double Seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Rows per second of COPY (SELECT ...) TO STDOUT on the same table.
double CopyRate(const std::string& conninfo, const std::string& table, long long& rows)
{
    // A separate libpq connection built from the same variables, so the query layer plays no part
    // in the reference rate.
    PGconn* c = PQconnectdb(conninfo.c_str());
    if (PQstatus(c) != CONNECTION_OK) {
        std::cerr << PQerrorMessage(c);
        std::exit(1);
    }
    // The clock starts after connecting, so only the copy itself is timed.
    auto start = std::chrono::steady_clock::now();
    PGresult* r = PQexec(c, ("COPY (SELECT * FROM " + table + ") TO STDOUT").c_str());
    if (PQresultStatus(r) != PGRES_COPY_OUT) {
        std::cerr << PQerrorMessage(c);
        std::exit(1);
    }
    PQclear(r);
    rows = 0;
    char* buf = nullptr;
    // With async 0, PQgetCopyData blocks and returns one row's length per call. It returns -1 when
    // the copy ends and -2 on error, and either value ends the loop. Each row buffer must be
    // freed.
    while (PQgetCopyData(c, &buf, 0) > 0) {
        ++rows;
        PQfreemem(buf);
    }
    // Draining the remaining results completes the COPY command before the connection is closed.
    while ((r = PQgetResult(c)))
        PQclear(r);
    double s = Seconds(start);
    PQfinish(c);
    // rows is handed back through the reference for the exit check.
    return static_cast<double>(rows) / s;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::cerr << "usage: tabrelay_read_bench <postgres|standin> <rows> [fetch rows]\n";
        return 2;
    }
    const std::string backend = argv[1];
    const long long wanted = std::atoll(argv[2]);
    const int fetchRows = argc > 3 ? std::atoi(argv[3]) : 50;
    const std::string host = Env("TABRELAY_TEST_ORA_HOST"), port = Env("TABRELAY_TEST_ORA_PORT"),
                      user = Env("TABRELAY_TEST_ORA_USER"), password = Env("TABRELAY_TEST_ORA_PASSWORD"),
                      database = Env("TABRELAY_TEST_ORA_DATABASE");

    // The backend is chosen in the environment before the providers are registered and the
    // connection is made.
    if (backend == "standin")
        ::setenv("TABRELAY_ORACLE_BACKEND", "standin", 1);
    RegisterUniProviders();
    TConnection conn(backend == "standin" ? "Oracle" : "PostgreSQL");
    conn.Server = host;
    conn.Port = std::atoi(port.c_str());
    conn.Username = user;
    conn.Password = password;
    conn.Database = database;
    conn.Connect();
    // The rows are built before the clock starts, so table setup is not timed. The schema is
    // dropped when source leaves scope at the end of main.
    const TBenchRows source(conn, wanted);

    TQuery q(conn);
    // These options make the query read forward in blocks of fetchRows rows (50 by default)
    // instead of fetching the whole result.
    q.SpecificOptions.SetValue("FetchAll", "False");
    q.UniDirectional = true;
    q.FetchRows = fetchRows;
    q.SetSQL("select * from " + TBenchRows::Qualified());
    auto start = std::chrono::steady_clock::now();
    q.Open();
    long long rows = 0;
    std::size_t bytes = 0;
    for (; !q.Eof(); q.Next()) {
        ++rows;
        for (int i = 0; i < q.FieldCount(); ++i)
            bytes += q.Fields(i).AsStringView().size();
    }
    double seconds = Seconds(start);
    // With no rows the rate is 0, since rows is 0 over a positive time.
    double rate = static_cast<double>(rows) / seconds;

    long long copyRows = 0;
    double copyRate =
        CopyRate("host=" + host + " port=" + port + " user=" + user + " password=" + password + " dbname=" + database,
                 TBenchRows::Qualified(), copyRows);
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%-9s rows=%lld seconds=%.2f rows/s=%.0f MB/s=%.1f copy_rows/s=%.0f ratio=%.2f peak_rss_MB=%.1f\n",
                backend.c_str(), rows, seconds, rate, static_cast<double>(bytes) / seconds / 1e6, copyRate,
                rate / copyRate, static_cast<double>(usage.ru_maxrss) / 1024.0);
    // Exit 0 only when both the query and COPY delivered exactly the requested count, e.g. 100000
    // and 100000.
    return rows == wanted && copyRows == wanted ? 0 : 1;
}
