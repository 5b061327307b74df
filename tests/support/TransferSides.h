#pragma once

#include "db/UDBObjectFactory.h"
#include "model/UDBToDBSessionObjectFactory.h"
#include "support/TestEnv.h"

#include <memory>

// The two databases of a transfer on the test servers (the Oracle stand-in
// as the source, PostgreSQL as the target) and the session factory over
// them, for fixtures that build and run sessions.
class TTransferSides {
protected:
    void ConnectSides(const testenv::PgServer& ora, const testenv::PgServer& pg);

    // Declared before the session factory, which borrows them.
    std::unique_ptr<TDBObjectFactory> Source;
    std::unique_ptr<TDBObjectFactory> TargetFactory;
    std::unique_ptr<TDBToDBSessionObjectFactory> Sessions;
};

// The same for a fixture that holds the sides as a member.
struct TPublicTransferSides : TTransferSides {
    using TTransferSides::ConnectSides;
    using TTransferSides::Sessions;
    using TTransferSides::Source;
    using TTransferSides::TargetFactory;
};
