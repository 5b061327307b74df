#include "dac/UUniProvider.h"

#include "dac/oracle/UOracleUniProvider.h"
#include "dac/postgres/UPostgreSQLUniProvider.h"
#include "settings/URttiUtil.h"

std::string ProviderClassName(const std::string& providerName)
{
    return providerName + "UniProvider.T" + providerName + "UniProvider";
}

void RegisterUniProviders()
{
    static const bool registered = [] {
        TRttiUtil::RegisterClass<TOracleUniProvider>(ProviderClassName("Oracle"));
        TRttiUtil::RegisterClass<TPostgreSQLUniProvider>(ProviderClassName("PostgreSQL"));
        return true;
    }();
    (void)registered;
}
