/*
 * Registers the providers, then builds one session factory over an unconnected source and target
 * factory, all three held in function-local statics.
 */
#include "support/OfflineSessions.h"

#include "dac/UUniProviders.h"
#include "db/UDBObjectFactory.h"

TDBToDBSessionObjectFactory& OfflineSessions()
{
    RegisterUniProviders();
    static TDBObjectFactory source("Oracle");
    static TDBObjectFactory target("Postgres");
    // Declared after both factories, it is destroyed before them.
    static TDBToDBSessionObjectFactory factory(source, target);
    return factory;
}
