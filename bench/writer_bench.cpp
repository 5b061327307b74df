// Rows per second of the one-row-at-a-time database writer into a fresh
// PostgreSQL table, values given as text as the reader gives them, beside
// the same prepared insert run straight through libpq (the most one
// statement per row can do). Prints one line: rows, seconds, rows/s, libpq
// rows/s, ratio.
#include "dac/UConnection.h"
#include "db/UDBConvertObjectFactory.h"
#include "db/UDBObjectFactory.h"
#include "db/postgres/UPostgresDBLogonOption.h"
#include "engine/UDBTableStruct.h"
#include "engine/UUniDBWriter.h"

#include <libpq-fe.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int RowCount = 100000;
const char* const Table = "tr_writer_bench";
const char* const Ddl = "(id integer, amount numeric(12,2), name varchar(100), ts timestamp, note varchar(20))";

std::string Env(const char* name)
{
    const char* v = std::getenv(name);
    if (!v || !*v) {
        std::cerr << "writer_bench: " << name << " is not set (eval \"$(testing/servers env)\")\n";
        std::exit(2);
    }
    return v;
}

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

} // namespace

int main()
{
    TDBObjectFactory::RegisterKindClasses();
    TDBObjectFactory factory("Postgres");
    TPostgresDBLogonOption o;
    o.Server = Env("TABRELAY_TEST_PG_HOST");
    o.Port = Env("TABRELAY_TEST_PG_PORT");
    o.Username = Env("TABRELAY_TEST_PG_USER");
    o.Password = Env("TABRELAY_TEST_PG_PASSWORD");
    o.Database = Env("TABRELAY_TEST_PG_DATABASE");
    o.ApplyToConnection(factory.GetConnection());
    TConnection& c = factory.GetConnection();
    c.Connect();

    std::vector<std::vector<std::optional<std::string>>> rows;
    rows.reserve(RowCount);
    for (int r = 0; r < RowCount; ++r)
        rows.push_back(RowTexts(r));

    c.ExecSQL(std::string("drop table if exists ") + Table + "; create table " + Table + Ddl);
    TDBTableStruct s;
    s.SetFactory(&factory);
    s.SchemaName = "public";
    s.TableName = Table;
    s.FillStruct();
    s.ImportMode = "Append";
    TDBConvertObjectFactory convert;
    convert.SetConnection(&c);
    auto writer = convert.NewWriter();
    writer->SetTableStruct(&s);

    const auto start = std::chrono::steady_clock::now();
    writer->BeforeWork();
    for (const auto& row : rows) {
        writer->BeginRecord();
        for (std::size_t i = 0; i < row.size(); ++i)
            writer->SetValue(static_cast<int>(i), row[i].value_or(""), !row[i].has_value());
        writer->Write();
    }
    writer->AfterWork();
    const double seconds = Seconds(start);
    const double rate = RowCount / seconds;

    const std::string conninfo = "host=" + o.Server + " port=" + o.Port + " user=" + o.Username +
                                 " password=" + o.Password + " dbname=" + o.Database;
    const double libpq = LibpqRate(conninfo, rows);
    c.ExecSQL(std::string("drop table if exists ") + Table);
    std::printf("writer one_by_one: rows %d, %.2f s, %.0f rows/s; libpq prepared insert %.0f rows/s; ratio %.2f\n",
                RowCount, seconds, rate, libpq, rate / libpq);
    return 0;
}
