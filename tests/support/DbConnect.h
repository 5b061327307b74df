#pragma once

#include "dac/UConnection.h"
#include "support/TestEnv.h"

#include <memory>
#include <string>
#include <vector>

class TDBObjectFactory;

// A connection of the given provider to the test PostgreSQL server (the
// Oracle stand-in is a database there too).
std::unique_ptr<TConnection> NewTestConnection(const testenv::PgServer& pg, const std::string& provider,
                                               const std::string& database);
std::unique_ptr<TConnection> ConnectPostgres(const testenv::PgServer& pg);
// Points a connection (a factory's, say) at the server and its own database.
void PointAt(TConnection& c, const testenv::PgServer& server);
// PointAt, then connect.
void ConnectTo(TConnection& c, const testenv::PgServer& server);
// A "Postgres" factory logged on to the test server through the kind's
// connection settings, as a session's target is.
std::unique_ptr<TDBObjectFactory> ConnectPostgresFactory(const testenv::PgServer& pg);
// An "Oracle" factory logged on to the stand-in (its back end chosen while
// the factory's connection is made).
std::unique_ptr<TDBObjectFactory> ConnectOracleStandinFactory(const testenv::PgServer& ora);
// The rows of a plain query, each as its cells joined by "|", NULL as nullText.
std::vector<std::string> QueryRows(TConnection& c, const std::string& sql, const std::string& nullText);
