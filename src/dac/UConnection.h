#pragma once

#include "dac/UConnectionImpl.h"
#include "util/UStringList.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>

// A connection to one database through the provider of its name, "Oracle"
// or "PostgreSQL".
class TConnection {
public:
    // Raises for a provider name that no provider answers to.
    explicit TConnection(std::string providerName);
    ~TConnection();
    TConnection(const TConnection&) = delete;
    TConnection& operator=(const TConnection&) = delete;

    const std::string& ProviderName() const { return FProviderName; }

    std::string Username;
    std::string Password;
    std::string Server;
    int Port = 0;
    std::string Database;
    // Seconds to wait for an unreachable server.
    int ConnectTimeout = 15;
    // Provider options by name, each value kept as the text that was set
    // (Oracle "Direct", "UseUnicode", "CharLength", "ConnectMode";
    // PostgreSQL "UseUnicode").
    TStringList SpecificOptions;

    void Connect();
    void Disconnect();
    bool Connected() const;
    // Connected once and broken since (the server went away, the network failed).
    bool Lost() const;
    // Connects again with the same settings when Lost; true when it did.
    bool ReconnectIfLost();
    // While a statement runs on another thread (a SQL window's run), the
    // connection belongs to that thread: any other gets an error instead of
    // a command interleaved with the running one. A default id gives it back.
    void SetOwnerThread(std::thread::id owner) { FOwnerThread = owner; }
    // Whether another thread holds the connection now.
    bool Busy() const;
    // Raises unless the connection may be used on this thread.
    void RequireFree() const;
    // See TConnectionImpl::Cancel: for a Stop button while a statement runs
    // on another thread.
    void Cancel() { FImpl->Cancel(); }
    // The server's version text; empty when not connected.
    std::string ServerVersion() const;

    void StartTransaction();
    // Cannot change the database; sees one snapshot until it ends.
    void StartReadOnlyTransaction();
    // See TConnectionImpl::ExportSnapshot: a read-only transaction started
    // with its token sees what this one's open read-only transaction sees.
    std::string ExportSnapshot();
    void StartReadOnlyTransaction(const std::string& snapshot);
    // See TConnectionImpl::SnapshotReadClause and DropRefusedSnapshotRead.
    std::string SnapshotReadClause() const { return FImpl->SnapshotReadClause(); }
    bool DropRefusedSnapshotRead(const EDatabaseError& e) { return FImpl->DropRefusedSnapshotRead(e); }
    // The settings of another connection, for a second one to the same
    // database (through the same tunnel, whose local end it names).
    void AssignSettings(const TConnection& other);
    // Raises when the transaction had failed: it is then rolled back.
    void Commit();
    void Rollback();
    bool InTransaction() const;
    // See TSavepoint, which is how callers use them.
    void Savepoint(const std::string& name);
    void ReleaseSavepoint(const std::string& name);
    void RollbackToSavepoint(const std::string& name);

    // Runs one statement that returns no rows.
    void ExecSQL(const std::string& sql);

    TSqlDialect Dialect() const { return FImpl->Dialect(); }
    TConnectionImpl& Impl() { return *FImpl; }

private:
    void RequireConnected() const;

    std::string FProviderName;
    std::unique_ptr<TConnectionImpl> FImpl;
    bool FWasConnected = false;
    std::atomic<std::thread::id> FOwnerThread;
};
