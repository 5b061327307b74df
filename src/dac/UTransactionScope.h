#pragma once

#include "dac/USavepoint.h"

#include <optional>
#include <string>

class TConnection;

// A transaction for the life of a scope: started unless the connection is
// not connected or in one already, rolled back when the scope ends without
// Commit. A scope that joins an open transaction leaves its end to its
// owner and holds a savepoint instead, so that its failure does not end it.
class TTransactionScope {
public:
    enum class TMode { ReadWrite, ReadOnly };

    // A read-only one started with a snapshot token sees that snapshot
    // (TConnection::ExportSnapshot).
    TTransactionScope(TConnection& connection, TMode mode, const std::string& snapshot = {});
    ~TTransactionScope();
    TTransactionScope(const TTransactionScope&) = delete;
    TTransactionScope& operator=(const TTransactionScope&) = delete;

    // Raises when the transaction had failed; it is then rolled back.
    void Commit();
    void Rollback();
    // Whether this scope started the transaction.
    bool Owns() const { return FOwns; }

private:
    TConnection& FConnection;
    bool FOwns = false;
    std::optional<TSavepoint> FJoined;
};
