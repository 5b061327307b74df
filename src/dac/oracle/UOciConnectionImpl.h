#pragma once

#include "dac/UConnectionImpl.h"
#include "dac/oracle/UOciHandle.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class TOciQueryImpl;

// The text OCIServerAttach receives.
// Without `direct`, Server (or Database when Server is empty) is a tnsnames
// alias or an easy-connect string, passed as it is.
// With `direct`, Server names the listener and the database:
//   "host:port:sid"       SID
//   "host:port:/service"  service name (a leading "/" marks it)
//   "host:port/service"   service name
//   "host" or "host:port" port from `port` (else 1521), SID or "/service"
//                         from `database`
// An IPv6 address is written in brackets: "[::1]:1521:orcl". The parts are
// put into a descriptor
//   (DESCRIPTION=(ADDRESS=(PROTOCOL=TCP)(HOST=h)(PORT=p))(CONNECT_DATA=(SID=s)))
// only when they hold no "(", ")", "=", blank or control character, which
// could change its structure; otherwise EDatabaseError names the part.
// A connectTimeout above 0 adds (CONNECT_TIMEOUT=n) seconds to the descriptor.
std::string OracleConnectString(const std::string& server, int port, const std::string& database, bool direct,
                                int connectTimeout = 0);

// A connection through Oracle's client library (OCI), loaded at run time.
// Options: "Direct" (see OracleConnectString), "ConnectMode" ("cmNormal",
// "cmSysDBA", "cmSysOper"), "UseUnicode" (VARCHAR2 and CHAR as wide text).
// An empty user name logs on with external credentials (OS or wallet).
// The connect timeout applies to descriptors built for Direct connections;
// an alias or easy-connect string keeps its own (or sqlnet.ora's) timeout.
// OCI always runs in a transaction: StartTransaction only marks one, and
// statements outside it are committed as they succeed, as PostgreSQL's
// autocommit does.
class TOciConnectionImpl final : public TConnectionImpl {
public:
    TOciConnectionImpl();
    ~TOciConnectionImpl() override;

    void Connect(const TConnection& settings) override;
    void Disconnect() override;
    // False too once an error said the session is gone (ORA-03113 and
    // alike), so that the next unit connects again.
    bool Connected() const override { return FSessionBegun && !FLost; }
    std::string ServerVersion() const override;
    // OCIBreak, with an error handle of its own: the statement's thread
    // uses the connection's.
    void Cancel() override;
    void StartTransaction() override;
    void StartReadOnlyTransaction() override;
    // The token is the server's system change number (SCN) when a
    // read-only transaction is open. An imported one is seen by reads that
    // name it (SnapshotReadClause: AS OF SCN n) until the transaction ends.
    std::string ExportSnapshot() override;
    void ImportSnapshot(const std::string& snapshot) override;
    std::string SnapshotReadClause() const override;
    bool DropRefusedSnapshotRead(const EDatabaseError& e) override;
    void Commit() override;
    void Rollback() override;
    bool InTransaction() const override { return FInTransaction; }
    // A failed Oracle statement undoes only itself and the transaction goes
    // on, so the steps guarded by savepoints need none here (and a read-only
    // transaction accepts none).
    void Savepoint(const std::string& /*name*/) override {}
    void ReleaseSavepoint(const std::string& /*name*/) override {}
    void RollbackToSavepoint(const std::string& /*name*/) override {}
    std::unique_ptr<TQueryImpl> CreateQuery() override;
    TSqlDialect Dialect() const override { return TSqlDialect::Oracle; }

    // What queries use.
    const TOciApi& Api() const { return *FApi; }
    Oci::OCIEnv* Env() const { return FEnv.Get(); }
    Oci::OCIError* Error() const { return FError.Get(); }
    Oci::OCISvcCtx* SvcCtx() const { return FSvcCtx.Get(); }
    Oci::OCISession* Session() const { return FSession.Get(); }
    bool UseUnicode() const { return FUseUnicode; }
    // The mode for statements that change data: committed on their own
    // outside a transaction.
    Oci::ub4 ExecuteMode() const { return FInTransaction ? Oci::OCI_DEFAULT : Oci::OCI_COMMIT_ON_SUCCESS; }
    void RequireConnected(const std::string& statement) const;
    // Raises the error of the error handle (the connection's by default)
    // unless status is a success.
    void Check(Oci::sword status, const std::string& statement = {}, Oci::OCIError* error = nullptr) const
    {
        if (status != Oci::OCI_SUCCESS && status != Oci::OCI_SUCCESS_WITH_INFO)
            RaiseError(status, statement, error);
    }
    [[noreturn]] void RaiseError(Oci::sword status, const std::string& statement, Oci::OCIError* error = nullptr) const;
    // Called before each call that uses the service context: a query that
    // fetches ahead on its own thread pauses first, unless it is `fetching`,
    // which may then fetch on.
    void UseServiceContext(TOciQueryImpl* fetching = nullptr) const;

    // Every query of the connection, for its whole life: statements must be
    // released before the session ends.
    void RegisterQuery(TOciQueryImpl* query);
    void UnregisterQuery(TOciQueryImpl* query);

private:
    void ExecDirect(const std::string& sql);
    void EndTransaction();

    const TOciApi* FApi = nullptr;
    // Declared parent first: members are freed in reverse order.
    TOciEnvHandle FEnv;
    TOciErrorHandle FError;
    TOciErrorHandle FBreakError;
    TOciServerHandle FServer;
    TOciSvcCtxHandle FSvcCtx;
    TOciSessionHandle FSession;
    bool FAttached = false;
    bool FSessionBegun = false;
    // Set by the error of a lost session, on whichever thread met it.
    mutable std::atomic<bool> FLost = false;
    bool FInTransaction = false;
    bool FReadOnly = false;
    std::optional<std::uint64_t> FSharedScn;
    bool FUseUnicode = false;
    std::vector<TOciQueryImpl*> FQueries;
    // The query whose thread may be fetching now; changed by const calls
    // too, as a lock would be.
    mutable TOciQueryImpl* FFetching = nullptr;
    // Guards FBreakError, which Cancel reads from another thread.
    std::mutex FCancelLock;
};
