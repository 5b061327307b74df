/*
 * Keeps the Oracle backend name read from config.ini and resolves it against the environment,
 * falling back to "oci".
 */
#include "settings/UOracleSettings.h"

#include "settings/UIniFile.h"
#include "util/UStrUtils.h"

#include <cstdlib>

std::string TOracleSettings::FBackend;

void TOracleSettings::Load(const TIniFile* config)
{
    // No config clears the stored value, so Backend then depends only on the environment.
    FBackend = config ? Trim(config->ReadString("Oracle", "Backend", "")) : "";
}

std::string TOracleSettings::Backend()
{
    const char* env = std::getenv("TABRELAY_ORACLE_BACKEND");
    // A set but empty variable counts as unset.
    std::string value = (env && *env) ? Trim(env) : FBackend;
    return value.empty() ? "oci" : LowerCase(value);
}
