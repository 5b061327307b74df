#pragma once

class TConnection;

// A transaction for the life of a scope: started unless the connection is
// in one already (the scope then joins it and leaves its end to its owner)
// or not connected, rolled back when the scope ends without Commit.
class TTransactionScope {
public:
    enum class TMode { ReadWrite, ReadOnly };

    TTransactionScope(TConnection& connection, TMode mode);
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
};
