/*
 * Helpers that point connections and database factories at the test PostgreSQL server and read
 * query results as text. Each one that makes a connection first calls RegisterUniProviders and
 * then sets server, port, user, password and database from the PgServer record. ConnectTo,
 * ConnectPostgres and both factory helpers also connect, while NewTestConnection does not.
 */
#include "support/DbConnect.h"

#include "dac/UQuery.h"
#include "dac/UUniProviders.h"
#include "db/UDBObjectFactory.h"
#include "db/postgres/UPostgresDBLogonOption.h"
#include "support/TempDir.h"

std::unique_ptr<TConnection> NewTestConnection(const testenv::PgServer& pg, const std::string& provider,
                                               const std::string& database)
{
    RegisterUniProviders();
    auto c = std::make_unique<TConnection>(provider);
    PointAt(*c, pg);
    // PointAt set the server's own database; this replaces it with the one asked for.
    c->Database = database;
    c->ConnectTimeout = 5;
    return c;
}

void PointAt(TConnection& c, const testenv::PgServer& server)
{
    c.Server = server.host;
    // PgServer holds the port as text; stoi throws on text that is not a number.
    c.Port = std::stoi(server.port);
    c.Username = server.user;
    c.Password = server.password;
    c.Database = server.database;
}

void ConnectTo(TConnection& c, const testenv::PgServer& server)
{
    PointAt(c, server);
    c.Connect();
}

std::unique_ptr<TConnection> ConnectPostgres(const testenv::PgServer& pg)
{
    auto c = NewTestConnection(pg, "PostgreSQL", pg.database);
    c->Connect();
    return c;
}

std::unique_ptr<TDBObjectFactory> ConnectPostgresFactory(const testenv::PgServer& pg)
{
    RegisterUniProviders();
    auto factory = std::make_unique<TDBObjectFactory>("Postgres");
    TPostgresDBLogonOption o;
    o.Username = pg.user;
    o.Password = pg.password;
    o.Server = pg.host;
    // The logon option takes the port as given, without parsing.
    o.Port = pg.port;
    o.Database = pg.database;
    o.ApplyToConnection(factory->GetConnection());
    factory->GetConnection().Connect();
    return factory;
}

std::unique_ptr<TDBObjectFactory> ConnectOracleStandinFactory(const testenv::PgServer& ora)
{
    RegisterUniProviders();
    // The variable is set for the rest of this function, which covers making and connecting the
    // factory.
    TScopedEnv backend("TABRELAY_ORACLE_BACKEND", "standin");
    auto factory = std::make_unique<TDBObjectFactory>("Oracle");
    ConnectTo(factory->GetConnection(), ora);
    return factory;
}

std::vector<std::string> QueryRows(TConnection& c, const std::string& sql, const std::string& nullText)
{
    TQuery q(c);
    q.SetSQL(sql);
    q.Open();
    std::vector<std::string> rows;
    // Cells are joined with "|" and NULL becomes nullText: a row of 7 and NULL with nullText
    // "null" gives "7|null".
    for (; !q.Eof(); q.Next()) {
        std::string row;
        for (int i = 0; i < q.FieldCount(); ++i)
            row += (i ? "|" : "") + (q.Fields(i).IsNull() ? nullText : q.Fields(i).AsString());
        rows.push_back(std::move(row));
    }
    return rows;
}
