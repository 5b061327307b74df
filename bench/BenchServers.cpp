/*
 * Gathers the connection steps the benchmarks share. Every setting comes from an environment
 * variable read through Env, which ends the process with code 2 when the variable is unset or
 * empty. Standin connections and factories first set TABRELAY_ORACLE_BACKEND and register the
 * providers, then take host, port, database and credentials. LogOnTarget does the same for the
 * PostgreSQL server.
 */
#include "BenchServers.h"

#include "dac/UConnection.h"
#include "dac/UUniProviders.h"
#include "db/UDBObjectFactory.h"
#include "db/postgres/UPostgresDBLogonOption.h"

#include <cstdlib>
#include <iostream>
#include <sys/resource.h>

std::string Env(const char* name)
{
    const char* v = std::getenv(name);
    if (!v || !*v) {
        std::cerr << name << " is not set (eval \"$(testing/servers env)\")\n";
        std::exit(2);
    }
    return v;
}

namespace {

void PointAtStandin(TConnection& connection)
{
    connection.Server = Env("TABRELAY_TEST_ORA_HOST");
    // atoi yields 0 for a non-numeric port rather than failing.
    connection.Port = std::atoi(Env("TABRELAY_TEST_ORA_PORT").c_str());
    connection.Database = Env("TABRELAY_TEST_ORA_DATABASE");
    connection.Username = Env("TABRELAY_TEST_ORA_USER");
    connection.Password = Env("TABRELAY_TEST_ORA_PASSWORD");
}

void SelectStandinBackend()
{
    // The provider picks its back end when the connection is made.
    setenv("TABRELAY_ORACLE_BACKEND", "standin", 1);
    RegisterUniProviders();
}

} // namespace

std::unique_ptr<TConnection> NewStandinConnection()
{
    SelectStandinBackend();
    auto connection = std::make_unique<TConnection>("Oracle");
    PointAtStandin(*connection);
    return connection;
}

std::unique_ptr<TDBObjectFactory> NewStandinFactory()
{
    SelectStandinBackend();
    RegisterUniProviders();
    auto factory = std::make_unique<TDBObjectFactory>("Oracle");
    PointAtStandin(factory->GetConnection());
    factory->GetConnection().Connect();
    return factory;
}

void LogOnTarget(TDBObjectFactory& factory)
{
    TPostgresDBLogonOption o;
    o.Server = Env("TABRELAY_TEST_PG_HOST");
    o.Port = Env("TABRELAY_TEST_PG_PORT");
    o.Username = Env("TABRELAY_TEST_PG_USER");
    o.Password = Env("TABRELAY_TEST_PG_PASSWORD");
    o.Database = Env("TABRELAY_TEST_PG_DATABASE");
    o.ApplyToConnection(factory.GetConnection());
    factory.GetConnection().Connect();
}

long PeakRssKiB()
{
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    // On Linux ru_maxrss is in kibibytes and holds the highest resident size so far, not the
    // current one.
    return usage.ru_maxrss;
}
