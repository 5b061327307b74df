// Rows per second of the database writer into a fresh PostgreSQL table,
// values given as text as the reader gives them, with each write method
// (one row at a time, batches), beside the same prepared insert run straight
// through libpq (the most one statement per row can do). Prints one line
// per method: rows, seconds, rows/s, libpq rows/s, ratio; then the ratio of
// the batch method to the one-row method.
//   tabrelay_writer_bench [rows [Append|Upsert]]     default 100000 Append
#include "BenchServers.h"
#include "dac/UConnection.h"
#include "dac/UUniProviders.h"
#include "db/UDBObjectFactory.h"
#include "engine/UDBConvertObjectFactory.h"
#include "engine/UDBTableStruct.h"
#include "engine/UUniDBWriter.h"
#include "settings/URunSettings.h"

#include <libpq-fe.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

int RowCount = 100000;
const char* const Table = "tr_writer_bench";
const char* const Ddl =
    "(id integer primary key, amount numeric(12,2), name varchar(100), ts timestamp, note varchar(20))";
// "Append" (COPY in batches), or "Upsert" (the prepared statement pipelined).
std::string Mode = "Append";

double Seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Row r as the reader renders it; every third row has a NULL note.
std::vector<std::optional<std::string>> RowTexts(int r)
{
    char amount[32], ts[32];
    std::snprintf(amount, sizeof amount, "%d.%02d", r * 7 % 100000, r % 100);
    std::snprintf(ts, sizeof ts, "2014-%02d-%02d %02d:%02d:%02d", r % 12 + 1, r % 28 + 1, r % 24, r % 60, (r * 7) % 60);
    std::optional<std::string> note;
    if (r % 3)
        note = "note " + std::to_string(r);
    return {std::to_string(r), amount, "customer name number " + std::to_string(r), ts, note};
}

double LibpqRate(const std::string& conninfo, const std::vector<std::vector<std::optional<std::string>>>& rows)
{
    PGconn* c = PQconnectdb(conninfo.c_str());
    if (PQstatus(c) != CONNECTION_OK) {
        std::cerr << PQerrorMessage(c);
        std::exit(1);
    }
    PQclear(PQexec(c, (std::string("drop table if exists ") + Table + "; create table " + Table + Ddl).c_str()));
    PGresult* r =
        PQprepare(c, "ins", (std::string("insert into ") + Table + " values ($1,$2,$3,$4,$5)").c_str(), 5, nullptr);
    PQclear(r);
    const auto start = std::chrono::steady_clock::now();
    for (const auto& row : rows) {
        const char* values[5];
        for (int i = 0; i < 5; ++i)
            values[i] = row[static_cast<std::size_t>(i)] ? row[static_cast<std::size_t>(i)]->c_str() : nullptr;
        r = PQexecPrepared(c, "ins", 5, values, nullptr, nullptr, 0);
        if (PQresultStatus(r) != PGRES_COMMAND_OK) {
            std::cerr << PQerrorMessage(c);
            std::exit(1);
        }
        PQclear(r);
    }
    const double s = Seconds(start);
    PQfinish(c);
    return RowCount / s;
}

// Rows per second of the writer with one write method.
double WriterRate(TDBObjectFactory& factory, const std::vector<std::vector<std::optional<std::string>>>& rows,
                  const std::string& method, double& seconds)
{
    using enum TRunSettings::TWriteMethod;
    const TRunSettings::TWriteMethod wanted = method == "batch" ? Batch : OneByOne;
    TConnection& c = factory.GetConnection();
    c.ExecSQL(std::string("drop table if exists ") + Table + "; create table " + Table + Ddl);
    TDBTableStruct s;
    s.SetFactory(&factory);
    s.SchemaName = "public";
    s.TableName = Table;
    s.FillStruct();
    s.ImportMode = Mode;
    s.UpdateKey = "id";
    TDBConvertObjectFactory convert;
    convert.SetConnection(&c);
    auto writer = convert.NewWriter();
    writer->SetTableStruct(&s);
    writer->Settings.WriteMethod = wanted;
    long refused = 0;
    writer->OnRowRejected = [&](int, const std::string&) {
        ++refused;
        return true;
    };

    const auto start = std::chrono::steady_clock::now();
    writer->BeforeWork();
    for (const auto& row : rows) {
        writer->BeginRecord();
        for (std::size_t i = 0; i < row.size(); ++i)
            writer->SetValue(static_cast<int>(i), row[i].value_or(""), !row[i].has_value());
        writer->Write();
    }
    writer->AfterWork();
    seconds = Seconds(start);
    if (refused || writer->WriteMethod() != wanted) {
        std::cerr << "writer_bench: " << method << " refused " << refused << " rows\n";
        std::exit(1);
    }
    return RowCount / seconds;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1)
        RowCount = std::atoi(argv[1]);
    if (argc > 2)
        Mode = argv[2];
    RegisterUniProviders();
    TDBObjectFactory factory("Postgres");
    LogOnTarget(factory);
    TConnection& c = factory.GetConnection();

    std::vector<std::vector<std::optional<std::string>>> rows;
    rows.reserve(static_cast<std::size_t>(RowCount));
    for (int r = 0; r < RowCount; ++r)
        rows.push_back(RowTexts(r));

    double oneSeconds = 0, batchSeconds = 0;
    const double one = WriterRate(factory, rows, "one_by_one", oneSeconds);
    const double batch = WriterRate(factory, rows, "batch", batchSeconds);
    const std::string conninfo = "host=" + Env("TABRELAY_TEST_PG_HOST") + " port=" + Env("TABRELAY_TEST_PG_PORT") +
                                 " user=" + Env("TABRELAY_TEST_PG_USER") +
                                 " password=" + Env("TABRELAY_TEST_PG_PASSWORD") +
                                 " dbname=" + Env("TABRELAY_TEST_PG_DATABASE");
    const double libpq = LibpqRate(conninfo, rows);
    c.ExecSQL(std::string("drop table if exists ") + Table);
    std::printf("mode %s\n", Mode.c_str());
    std::printf("writer one_by_one: rows %d, %.2f s, %.0f rows/s; libpq prepared insert %.0f rows/s; ratio %.2f\n",
                RowCount, oneSeconds, one, libpq, one / libpq);
    std::printf("writer batch: rows %d, %.2f s, %.0f rows/s; libpq prepared insert %.0f rows/s; ratio %.2f\n", RowCount,
                batchSeconds, batch, libpq, batch / libpq);
    std::printf("batch / one_by_one: %.2f\n", batch / one);
    return 0;
}
