#include "dac/postgres/UPgConnectionImpl.h"

#include "dac/UConnection.h"
#include "dac/UDatabaseError.h"
#include "dac/postgres/UPgQueryImpl.h"
#include "dac/postgres/UPgTypes.h"
#include "log/ULog.h"
#include "util/UStrUtils.h"

#include <utility>

namespace {

constexpr const char* CopySavepointName = "tr_copy";

std::string TrimMessage(const char* message)
{
    return TrimRight(message ? message : "");
}

} // namespace

void TPgConnectionImpl::ConnectParams(const TConnection& s,
                                      std::vector<std::pair<std::string, std::string>>& params) const
{
    if (!s.Server.empty())
        params.emplace_back("host", s.Server);
    if (s.Port > 0)
        params.emplace_back("port", std::to_string(s.Port));
    if (!s.Database.empty())
        params.emplace_back("dbname", s.Database);
    if (!s.Username.empty())
        params.emplace_back("user", s.Username);
    // Without one, libpq's own sources apply: PGPASSWORD, then the password
    // file (PGPASSFILE, or ~/.pgpass).
    if (!s.Password.empty())
        params.emplace_back("password", s.Password);
    params.emplace_back("connect_timeout", std::to_string(s.ConnectTimeout > 0 ? s.ConnectTimeout : 15));
    params.emplace_back("client_encoding", "UTF8");
    params.emplace_back("application_name", "Tabrelay");
    // Values are read as text: fix the layouts that settings could change.
    params.emplace_back("options", "-c DateStyle=ISO,YMD -c IntervalStyle=postgres -c extra_float_digits=3");
}

void TPgConnectionImpl::Connect(const TConnection& settings)
{
    std::vector<std::pair<std::string, std::string>> params;
    ConnectParams(settings, params);
    std::vector<const char*> keys, values;
    for (const auto& [k, v] : params) {
        keys.push_back(k.c_str());
        values.push_back(v.c_str());
    }
    keys.push_back(nullptr);
    values.push_back(nullptr);
    TPgConnHandle conn(PQconnectdbParams(keys.data(), values.data(), 0));
    if (!conn)
        throw EDatabaseError("Out of memory while connecting to PostgreSQL");
    if (PQstatus(conn.get()) != CONNECTION_OK)
        throw EDatabaseError(TrimMessage(PQerrorMessage(conn.get())));
    // Notices (such as "table does not exist, skipping") belong in the trace,
    // not on the console of an unattended run.
    PQsetNoticeProcessor(
        conn.get(), [](void*, const char* message) { TLog::Global().Debug(TrimMessage(message)); }, nullptr);
    FUseUnicode = StrToBoolDef(Trim(settings.SpecificOptions.Values("UseUnicode")), false);
    // A result that streamed from a lost connection must not read from the new one.
    DetachQueries();
    SetConnection(std::move(conn));
    FCopySavepoint = TCopySavepoint::None;
    ++FGeneration;
}

void TPgConnectionImpl::Disconnect()
{
    FCopySavepoint = TCopySavepoint::None;
    DetachQueries();
    SetConnection(nullptr);
}

void TPgConnectionImpl::SetConnection(TPgConnHandle conn)
{
    TPgCancelHandle cancel(conn ? PQgetCancel(conn.get()) : nullptr);
    const std::lock_guard lock(FCancelLock);
    FConn = std::move(conn);
    FCancel = std::move(cancel);
}

void TPgConnectionImpl::Cancel()
{
    const std::lock_guard lock(FCancelLock);
    if (!FCancel)
        return;
    // A failed request leaves the statement running to its end, which is
    // all a Stop can promise; the reason goes to the trace.
    char error[256] = {};
    if (!PQcancel(FCancel.get(), error, sizeof error))
        TLog::Global().Debug(std::string("The request to cancel the statement failed: ") + error);
}

bool TPgConnectionImpl::Connected() const
{
    return FConn && PQstatus(FConn.get()) == CONNECTION_OK;
}

std::string TPgConnectionImpl::ServerVersion() const
{
    const char* v = PQparameterStatus(FConn.get(), "server_version");
    return std::string("PostgreSQL ") + (v ? v : "");
}

void TPgConnectionImpl::BeforeCommand()
{
    if (!FConn)
        throw EDatabaseError("Not connected to the PostgreSQL database");
    if (FStreaming)
        FStreaming->BufferRemainingRows();
    if (FCopying)
        FCopying->SettleCopyIn();
    if (FCopySavepoint == TCopySavepoint::Refused) {
        FCopySavepoint = TCopySavepoint::None;
        Exec(std::string("ROLLBACK TO SAVEPOINT ") + CopySavepointName + "; RELEASE SAVEPOINT " + CopySavepointName);
    }
}

std::string TPgConnectionImpl::TakeCopySavepoint()
{
    const TCopySavepoint last = std::exchange(FCopySavepoint, TCopySavepoint::None);
    const std::string set = std::string("SAVEPOINT ") + CopySavepointName + "; ";
    // Rolled back to, the savepoint marks again where the refused COPY began.
    if (last == TCopySavepoint::Refused)
        return std::string("ROLLBACK TO ") + set;
    if (!InUsableTransaction())
        return {};
    if (last == TCopySavepoint::Stored)
        return std::string("RELEASE ") + set + set;
    return set;
}

void TPgConnectionImpl::CopyEnded(bool stored)
{
    FCopySavepoint = stored ? TCopySavepoint::Stored : TCopySavepoint::Refused;
}

void TPgConnectionImpl::DetachQueries()
{
    if (FStreaming)
        FStreaming->Detach();
    if (FCopying)
        FCopying->Detach();
    FStreaming = FCopying = nullptr;
}

TPgResultHandle TPgConnectionImpl::Exec(const std::string& sql)
{
    BeforeCommand();
    TPgResultHandle r(PQexec(FConn.get(), sql.c_str()));
    auto status = r ? PQresultStatus(r.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        RaiseError(r.get(), sql);
    return r;
}

std::string TPgConnectionImpl::ErrorText(const PGresult* result) const
{
    std::string message = result ? TrimMessage(PQresultErrorMessage(result)) : "";
    if (message.empty())
        message = TrimMessage(PQerrorMessage(FConn.get()));
    if (message.empty())
        message = "Unknown PostgreSQL error";
    return message;
}

void TPgConnectionImpl::RaiseError(const PGresult* result, const std::string& statement) const
{
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    const std::string sqlState = state ? state : "";
    // Class 08 and the shutdown states end the session: no statement of it
    // can run again, whatever its data.
    const bool lost = !FConn || PQstatus(FConn.get()) == CONNECTION_BAD || sqlState.starts_with("08") ||
                      sqlState == "57P01" || sqlState == "57P02" || sqlState == "57P03";
    throw EDatabaseError(ErrorText(result), sqlState, statement, lost);
}

void TPgConnectionImpl::RaiseLost(const std::string& statement) const
{
    throw EDatabaseError(ErrorText(nullptr), "08006", statement, true);
}

void TPgConnectionImpl::StartTransaction()
{
    Exec("BEGIN");
    FReadOnly = false;
    FCopySavepoint = TCopySavepoint::None;
}

void TPgConnectionImpl::StartReadOnlyTransaction()
{
    Exec("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
    FReadOnly = true;
    FCopySavepoint = TCopySavepoint::None;
}

std::string TPgConnectionImpl::ExportSnapshot()
{
    if (!InReadOnlyTransaction())
        return {};
    TPgResultHandle result = Exec("SELECT pg_export_snapshot()");
    return PQgetvalue(result.get(), 0, 0);
}

void TPgConnectionImpl::ImportSnapshot(const std::string& snapshot)
{
    // The server's own token: letters, digits and dashes, never a quote.
    if (snapshot.find('\'') != std::string::npos)
        throw EDatabaseError("Not a snapshot name: " + snapshot);
    Exec("SET TRANSACTION SNAPSHOT '" + snapshot + "'");
}

void TPgConnectionImpl::Commit()
{
    // A refused COPY is rolled back to its savepoint first.
    BeforeCommand();
    FCopySavepoint = TCopySavepoint::None;
    // The server answers COMMIT of a failed transaction by rolling it back
    // without an error: that must not pass for stored data.
    if (PQtransactionStatus(FConn.get()) == PQTRANS_INERROR) {
        Exec("ROLLBACK");
        throw EDatabaseError("The transaction was rolled back instead of committed: a statement in it had failed",
                             "25P02", "COMMIT");
    }
    Exec("COMMIT");
}

bool TPgConnectionImpl::InUsableTransaction() const
{
    return FConn && PQtransactionStatus(FConn.get()) == PQTRANS_INTRANS;
}

void TPgConnectionImpl::Savepoint(const std::string& name)
{
    Exec("SAVEPOINT " + name);
}

void TPgConnectionImpl::ReleaseSavepoint(const std::string& name)
{
    Exec("RELEASE SAVEPOINT " + name);
}

void TPgConnectionImpl::RollbackToSavepoint(const std::string& name)
{
    // Released as well, so that repeated use does not nest savepoints.
    Exec("ROLLBACK TO SAVEPOINT " + name + "; RELEASE SAVEPOINT " + name);
}

void TPgConnectionImpl::Rollback()
{
    FCopySavepoint = TCopySavepoint::None;
    Exec("ROLLBACK");
}

bool TPgConnectionImpl::InTransaction() const
{
    // While a result streams the status reads "active"; the transaction
    // state then is that of the command that streams, which runs in one.
    auto s = PQtransactionStatus(FConn.get());
    return s == PQTRANS_INTRANS || s == PQTRANS_INERROR ||
           (s == PQTRANS_ACTIVE && FStreaming && FStreaming->StartedInTransaction());
}

std::unique_ptr<TQueryImpl> TPgConnectionImpl::CreateQuery()
{
    return std::make_unique<TPgQueryImpl>(*this);
}

std::string TPgConnectionImpl::NextStatementName()
{
    return "tr_stmt_" + std::to_string(++FStatementCounter);
}

std::string TPgConnectionImpl::NextCursorName()
{
    return "tr_cursor_" + std::to_string(++FStatementCounter);
}

void TPgConnectionImpl::DescribeFields(const PGresult* result, std::vector<TField>& fields)
{
    fields.clear();
    int n = PQnfields(result);
    fields.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        fields.push_back(PgField(PQfname(result, i), PQftype(result, i), PQfmod(result, i), FUseUnicode));
}
