#pragma once

#include "support/TestEnv.h"

#include <optional>
#include <string>

// A schema of the running test's own. ctest runs every test in a process of
// its own, several at once, against one server: tests that write must not
// share a name. The schema is named after the test's suite and name, made
// afresh by Create (a crashed run may have left it behind) and dropped with
// everything in it when the object goes. Declare it before the fixture's
// connections, so that they close before the drop.
class TScratchSchema {
public:
    // Lower for PostgreSQL; Upper for the Oracle stand-in, whose schemas
    // (like Oracle's) are upper-case quoted names.
    enum class TLetters { Lower, Upper };

    // `tail` is appended as given: a second schema of one test, or a name
    // that must hold blanks or quotes. Only inside a running test.
    explicit TScratchSchema(TLetters letters = TLetters::Lower, const std::string& tail = "");
    ~TScratchSchema();
    TScratchSchema(const TScratchSchema&) = delete;
    TScratchSchema& operator=(const TScratchSchema&) = delete;

    // The schema of a test: `test` in lower (or upper) case with every
    // character but letters, digits and "_" as "_", then `tail`; at most 63
    // bytes (PostgreSQL's limit), a longer one cut and told apart by a hash
    // of the whole.
    static std::string NameFor(const std::string& test, TLetters letters, const std::string& tail);

    // Drops a leftover of the name and creates the schema in the server's database.
    void Create(const testenv::PgServer& server);

    const std::string& Name() const { return FName; }
    // The name as an SQL identifier.
    std::string Quoted() const;

private:
    void Run(const testenv::PgServer& server, const std::string& sql) const;

    std::string FName;
    std::optional<testenv::PgServer> FServer;
};
