#pragma once

#include "dac/UConnectionImpl.h"
#include "dac/postgres/UPgHandle.h"

#include <mutex>
#include <string>
#include <vector>

class TPgQueryImpl;

// A libpq connection. One result at a time can stream from it; a query that
// streams registers itself so that any other command first reads the rest
// of that result into memory instead of failing. Likewise a query with a
// COPY under way registers itself, and any other command first ends that
// COPY (unstored when its data was not all sent) and keeps its outcome.
// Threads: the connection belongs to the thread that uses it, except that
// a streaming cursor fetches ahead on a thread of its own (TPgCursor); any
// command from the owning thread therefore goes through BeforeCommand, which
// waits for that thread to let go of the connection.
class TPgConnectionImpl : public TConnectionImpl {
public:
    void Connect(const TConnection& settings) override;
    void Disconnect() override;
    bool Connected() const override;
    std::string ServerVersion() const override;
    void Cancel() override;
    void StartTransaction() override;
    void StartReadOnlyTransaction() override;
    std::string ExportSnapshot() override;
    void ImportSnapshot(const std::string& snapshot) override;
    void Commit() override;
    void Rollback() override;
    bool InTransaction() const override;
    void Savepoint(const std::string& name) override;
    void ReleaseSavepoint(const std::string& name) override;
    void RollbackToSavepoint(const std::string& name) override;
    // The savepoint statements a COPY sends ahead of itself inside a
    // transaction, so that a refused COPY does not end it: a fresh
    // savepoint, with the release of the last stored COPY's or the rollback
    // to the last refused COPY's folded in; empty outside a transaction.
    std::string TakeCopySavepoint();
    // The outcome of the COPY that took it.
    void CopyEnded(bool stored);

    // Whether an explicit transaction is open and has not failed.
    bool InUsableTransaction() const;
    // Whether that transaction was started read-only here.
    bool InReadOnlyTransaction() const { return FReadOnly && InUsableTransaction(); }
    std::unique_ptr<TQueryImpl> CreateQuery() override;
    TSqlDialect Dialect() const override { return TSqlDialect::PostgreSQL; }

    PGconn* Handle() const { return FConn.get(); }
    bool UseUnicode() const { return FUseUnicode; }
    // Called before every command: frees the connection from a streaming result.
    void BeforeCommand();
    void SetStreamingQuery(TPgQueryImpl* query) { FStreaming = query; }
    TPgQueryImpl* StreamingQuery() const { return FStreaming; }
    void SetCopyingQuery(TPgQueryImpl* query) { FCopying = query; }
    TPgQueryImpl* CopyingQuery() const { return FCopying; }
    std::string NextStatementName();
    std::string NextCursorName();
    // Counts the connections made: a statement prepared on an earlier one is gone.
    unsigned Generation() const { return FGeneration; }

    // Runs a command without parameters and raises the server's error.
    TPgResultHandle Exec(const std::string& sql);
    // The error of a failed result, or of the connection when there is none.
    [[noreturn]] void RaiseError(const PGresult* result, const std::string& statement) const;
    // The text RaiseError raises.
    std::string ErrorText(const PGresult* result) const;
    // Raises that the connection broke while `statement` ran.
    [[noreturn]] void RaiseLost(const std::string& statement) const;

    // What the Oracle stand-in changes: the SQL sent and how fields are described.
    virtual std::string TranslateSql(const std::string& sql) const { return sql; }
    virtual void DescribeFields(const PGresult* result, std::vector<TField>& fields);
    // Called with each statement before it runs, while the connection is free.
    virtual void BeforeStatement(const std::string& /*pgSql*/, int /*paramCount*/) {}

protected:
    // Connection keywords and values for libpq.
    virtual void ConnectParams(const TConnection& settings,
                               std::vector<std::pair<std::string, std::string>>& params) const;

private:
    // The connection goes or is replaced: its queries forget their stream and COPY.
    void DetachQueries();

    // Replaces the connection and its cancel object together, so that a
    // Cancel from another thread never sees one without the other.
    void SetConnection(TPgConnHandle conn);

    TPgConnHandle FConn;
    // Made once per connection: PQcancel on it is the thread-safe way in.
    TPgCancelHandle FCancel;
    std::mutex FCancelLock;
    TPgQueryImpl* FStreaming = nullptr;
    TPgQueryImpl* FCopying = nullptr;
    bool FUseUnicode = false;
    unsigned FStatementCounter = 0;
    unsigned FGeneration = 0;
    bool FReadOnly = false;
    // The last COPY's savepoint: kept after a stored COPY until the next
    // one releases it; after a refused one, rolled back to before any other
    // command (or with the next COPY).
    enum class TCopySavepoint { None, Stored, Refused };
    // Savepoints set after a kept one are nested in it, and none set before
    // it is ended while it is kept, so its release with the next COPY holds.
    TCopySavepoint FCopySavepoint = TCopySavepoint::None;
};
