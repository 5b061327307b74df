#pragma once

#include "dac/UDatabaseError.h"
#include "dac/UQueryImpl.h"
#include "dac/USqlScriptSplitter.h"

#include <memory>
#include <string>

class TConnection;

// What a provider does for one connection.
class TConnectionImpl {
public:
    virtual ~TConnectionImpl() = default;

    // Reads user, password, server, port, database, options and the timeout
    // from the connection; raises EDatabaseError with the server's message.
    virtual void Connect(const TConnection& settings) = 0;
    virtual void Disconnect() = 0;
    virtual bool Connected() const = 0;
    virtual std::string ServerVersion() const = 0;
    // Asks the server to stop the statement that runs on this connection,
    // which then raises its error. Safe to call from another thread while
    // that statement runs; does nothing when none runs or not connected.
    virtual void Cancel() = 0;

    virtual void StartTransaction() = 0;
    // A transaction that cannot change the database and sees one snapshot
    // of it for as long as it lasts.
    virtual void StartReadOnlyTransaction() = 0;
    // Parallel readers of one run see one snapshot: ExportSnapshot names the
    // open read-only transaction's snapshot (empty when the provider cannot
    // share one; raises the server's refusal, after which the transaction
    // stays usable), ImportSnapshot makes a just started one see it.
    virtual std::string ExportSnapshot() { return {}; }
    virtual void ImportSnapshot(const std::string& /*snapshot*/)
    {
        throw EDatabaseError("This database cannot share a snapshot between connections: run the session's units "
                             "one at a time");
    }
    // Where the imported snapshot is seen only by reads that name it (a
    // flashback read), the clause written after a table's name in FROM;
    // empty when the transaction sees it by itself, or none was imported.
    virtual std::string SnapshotReadClause() const { return {}; }
    // A read with SnapshotReadClause failed with `e`: true when the server
    // refused the clause itself (a privilege, a point it no longer keeps),
    // not the read; the clause is then dropped for the later reads.
    virtual bool DropRefusedSnapshotRead(const EDatabaseError& /*e*/) { return false; }
    virtual void Commit() = 0;
    virtual void Rollback() = 0;
    virtual bool InTransaction() const = 0;
    // Savepoints of the open transaction: RollbackTo undoes what followed
    // and leaves the transaction usable, also after a failed statement.
    virtual void Savepoint(const std::string& name) = 0;
    virtual void ReleaseSavepoint(const std::string& name) = 0;
    virtual void RollbackToSavepoint(const std::string& name) = 0;

    virtual std::unique_ptr<TQueryImpl> CreateQuery() = 0;
    // The SQL the provider speaks: decides parameter and script syntax and
    // which catalogue answers metadata requests.
    virtual TSqlDialect Dialect() const = 0;
};
