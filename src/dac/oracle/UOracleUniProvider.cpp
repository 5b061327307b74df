#include "dac/oracle/UOracleUniProvider.h"

#include "dac/oracle/UOciConnectionImpl.h"
#include "dac/oracle/UOraStandinConnectionImpl.h"
#include "settings/UOracleSettings.h"
#include "util/UExceptions.h"

std::unique_ptr<TConnectionImpl> TOracleUniProvider::CreateConnectionImpl()
{
    const std::string backend = TOracleSettings::Backend();
    if (backend == "standin")
        return std::make_unique<TOraStandinConnectionImpl>();
    if (backend == "oci")
        return std::make_unique<TOciConnectionImpl>();
    throw ETabrelayError("Unknown Oracle back end \"" + backend +
                         "\" (config.ini section \"Oracle\", key \"Backend\", or TABRELAY_ORACLE_BACKEND): "
                         "use \"oci\" or \"standin\"");
}
