/*
 * Wraps a provider's connection object, which is created by name through the class registry.
 * Transaction, snapshot and savepoint calls first require that no other thread owns the connection
 * and that it is connected. A connection that was up and then broke can be reconnected with the
 * same settings, and ExecSQL runs through a TQuery on this connection.
 */
#include "dac/UConnection.h"

#include "dac/UDatabaseError.h"
#include "dac/UQuery.h"
#include "dac/UUniProvider.h"
#include "dac/UUniProviders.h"
#include "settings/URttiUtil.h"

TConnection::TConnection(std::string providerName) : FProviderName(std::move(providerName))
{
    // Makes the provider classes known before the registry lookup below.
    RegisterUniProviders();
    const std::string className = ProviderClassName(FProviderName);
    if (!TRttiUtil::IsRegistered(className))
        throw ETabrelayError("Unknown database provider \"" + FProviderName + "\": use \"Oracle\" or \"PostgreSQL\"");
    FImpl = TRttiUtil::CreateObjectAs<TUniProvider>(className, "TUniProvider")->CreateConnectionImpl();
}

TConnection::~TConnection() = default;

void TConnection::Connect()
{
    if (FImpl->Connected())
        return;
    FImpl->Connect(*this);
    // Set only after Connect returns, so a failed first attempt never counts as Lost.
    FWasConnected = true;
}

void TConnection::Disconnect()
{
    RequireFree();
    // Cleared before disconnecting, so a deliberate disconnect is not reported as Lost.
    FWasConnected = false;
    FImpl->Disconnect();
}

bool TConnection::Lost() const
{
    return FWasConnected && !FImpl->Connected();
}

bool TConnection::ReconnectIfLost()
{
    if (!Lost())
        return false;
    // Closes the broken session before connecting again. If Connect raises, FWasConnected stays
    // set, so Lost still reports the loss.
    FImpl->Disconnect();
    FImpl->Connect(*this);
    return true;
}

bool TConnection::Connected() const
{
    return FImpl->Connected();
}

std::string TConnection::ServerVersion() const
{
    return FImpl->Connected() ? FImpl->ServerVersion() : std::string();
}

bool TConnection::Busy() const
{
    // The atomic is read once, so both comparisons see the same owner. The default id means no
    // owner, and the owning thread is never busy to itself.
    const std::thread::id owner = FOwnerThread;
    return owner != std::thread::id() && owner != std::this_thread::get_id();
}

void TConnection::RequireFree() const
{
    if (Busy())
        throw EDatabaseError("The " + FProviderName +
                             " connection is busy running a statement; try again when it ends");
}

void TConnection::RequireConnected() const
{
    RequireFree();
    if (!FImpl->Connected())
        throw EDatabaseError("Not connected to the " + FProviderName + " database");
}

void TConnection::StartTransaction()
{
    RequireConnected();
    FImpl->StartTransaction();
}

void TConnection::StartReadOnlyTransaction()
{
    RequireConnected();
    FImpl->StartReadOnlyTransaction();
}

std::string TConnection::ExportSnapshot()
{
    RequireConnected();
    return FImpl->ExportSnapshot();
}

void TConnection::StartReadOnlyTransaction(const std::string& snapshot)
{
    // A second reader passes the token from another connection's ExportSnapshot. An empty token,
    // as from a provider that cannot share, leaves a plain read-only transaction.
    StartReadOnlyTransaction();
    if (snapshot.empty())
        return;
    try {
        FImpl->ImportSnapshot(snapshot);
    } catch (...) {
        // A failed import rolls back the transaction just started, so the connection is not left
        // inside it, then rethrows.
        FImpl->Rollback();
        throw;
    }
}

void TConnection::AssignSettings(const TConnection& other)
{
    // Copies only the settings; the provider, the connection state and the owner thread stay this
    // connection's own.
    Username = other.Username;
    Password = other.Password;
    Server = other.Server;
    Port = other.Port;
    Database = other.Database;
    ConnectTimeout = other.ConnectTimeout;
    SpecificOptions = other.SpecificOptions;
}

void TConnection::Savepoint(const std::string& name)
{
    RequireConnected();
    FImpl->Savepoint(name);
}

void TConnection::ReleaseSavepoint(const std::string& name)
{
    RequireConnected();
    FImpl->ReleaseSavepoint(name);
}

void TConnection::RollbackToSavepoint(const std::string& name)
{
    RequireConnected();
    FImpl->RollbackToSavepoint(name);
}

void TConnection::Commit()
{
    RequireConnected();
    FImpl->Commit();
}

void TConnection::Rollback()
{
    RequireConnected();
    FImpl->Rollback();
}

bool TConnection::InTransaction() const
{
    // Tests Connected first, so the provider is never asked about a transaction on a closed
    // connection.
    return FImpl->Connected() && FImpl->InTransaction();
}

void TConnection::ExecSQL(const std::string& sql)
{
    // A new query for each statement. Nothing here catches, so its errors reach the caller.
    TQuery q(*this);
    q.SetSQL(sql);
    q.Execute();
}
