#include "support/TransferSides.h"

#include "dac/UUniProviders.h"
#include "support/DbConnect.h"

void TTransferSides::ConnectSides(const testenv::PgServer& ora, const testenv::PgServer& pg)
{
    RegisterUniProviders();
    Source = std::make_unique<TDBObjectFactory>("Oracle");
    ConnectTo(Source->GetConnection(), ora);
    TargetFactory = std::make_unique<TDBObjectFactory>("Postgres");
    ConnectTo(TargetFactory->GetConnection(), pg);
    // The session factory is made last, once both factories exist and are connected.
    Sessions = std::make_unique<TDBToDBSessionObjectFactory>(*Source, *TargetFactory);
}
