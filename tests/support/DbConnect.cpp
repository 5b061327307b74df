#include "support/DbConnect.h"

#include "dac/UUniProvider.h"

std::unique_ptr<TConnection> NewTestConnection(const testenv::PgServer& pg, const std::string& provider,
                                               const std::string& database)
{
    RegisterUniProviders();
    auto c = std::make_unique<TConnection>(provider);
    c->Server = pg.host;
    c->Port = std::stoi(pg.port);
    c->Username = pg.user;
    c->Password = pg.password;
    c->Database = database;
    c->ConnectTimeout = 5;
    return c;
}

std::unique_ptr<TConnection> ConnectPostgres(const testenv::PgServer& pg)
{
    auto c = NewTestConnection(pg, "PostgreSQL", pg.database);
    c->Connect();
    return c;
}
