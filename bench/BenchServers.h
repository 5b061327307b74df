#pragma once

#include <memory>
#include <string>

class TConnection;
class TDBObjectFactory;

// The test servers of `testing/servers env`, as every benchmark reaches them.

// The variable's value; ends the program with a hint when it is unset.
std::string Env(const char* name);
// An "Oracle" connection to the stand-in (its back end selected first), not yet connected.
std::unique_ptr<TConnection> NewStandinConnection();
// An "Oracle" factory connected to the stand-in.
std::unique_ptr<TDBObjectFactory> NewStandinFactory();
// Logs a "Postgres" factory on to the test server through the kind's connection settings.
void LogOnTarget(TDBObjectFactory& factory);
long PeakRssKiB();
