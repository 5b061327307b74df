/*
 * Registers both client classes under names built by ProviderClassName.
 */
#include "dac/UUniProviders.h"

#include "dac/UUniProvider.h"
#include "dac/oracle/UOracleUniProvider.h"
#include "dac/postgres/UPostgreSQLUniProvider.h"
#include "settings/URttiUtil.h"

void RegisterUniProviders()
{
    // C++ initialises a function-local static once, even when first calls overlap, so each class
    // is registered only once.
    static const bool registered = [] {
        TRttiUtil::RegisterClass<TOracleUniProvider>(ProviderClassName("Oracle"));
        TRttiUtil::RegisterClass<TPostgreSQLUniProvider>(ProviderClassName("PostgreSQL"));
        return true;
    }();
    (void)registered;
}
