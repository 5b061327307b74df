/*
 * Sets up one of three outcomes: the constructor does nothing, opens a savepoint inside the
 * connection's running transaction, or starts a transaction that the scope owns. Commit and
 * Rollback settle whichever was chosen and then clear it, so any later call does nothing.
 */
#include "dac/UTransactionScope.h"

#include "dac/UConnection.h"

TTransactionScope::TTransactionScope(TConnection& connection, TMode mode, const std::string& snapshot)
    : FConnection(connection)
{
    // Nothing to start on: statements then fail with their own errors.
    if (!FConnection.Connected())
        return;
    if (FConnection.InTransaction()) {
        FJoined.emplace(FConnection, "tr_scope");
        return;
    }
    if (mode == TMode::ReadOnly)
        FConnection.StartReadOnlyTransaction(snapshot);
    else
        FConnection.StartTransaction();
    FOwns = true;
}

TTransactionScope::~TTransactionScope()
{
    try {
        // After Commit both the savepoint and FOwns are cleared, so this rollback does nothing.
        Rollback();
    } catch (...) {
        // A broken connection has ended the transaction already.
    }
}

void TTransactionScope::Commit()
{
    if (FJoined)
        FJoined->Release();
    FJoined.reset();
    if (!FOwns)
        return;
    // The flag is cleared before the commit, so a commit that throws leaves nothing for the
    // destructor to roll back.
    FOwns = false;
    FConnection.Commit();
}

void TTransactionScope::Rollback()
{
    if (FJoined)
        FJoined->Rollback();
    FJoined.reset();
    if (!FOwns)
        return;
    FOwns = false;
    if (FConnection.InTransaction())
        FConnection.Rollback();
}
