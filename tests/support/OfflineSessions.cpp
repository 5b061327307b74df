#include "support/OfflineSessions.h"

#include "dac/UUniProvider.h"
#include "db/UDBObjectFactory.h"

TDBToDBSessionObjectFactory& OfflineSessions()
{
    RegisterUniProviders();
    TDBObjectFactory::RegisterKindClasses();
    static TDBObjectFactory source("Oracle");
    static TDBObjectFactory target("Postgres");
    static TDBToDBSessionObjectFactory factory(source, target);
    return factory;
}
