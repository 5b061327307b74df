#include "settings/UOracleSettings.h"

#include "settings/UIniFile.h"
#include "util/UStrUtils.h"

#include <cstdint>
#include <cstdlib>

std::string TOracleSettings::FBackend;
int TOracleSettings::FFetchRows = 0;

void TOracleSettings::Load(const TIniFile* config)
{
    FBackend = config ? Trim(config->ReadString("Oracle", "Backend", "")) : "";
    const std::int64_t rows = config ? config->ReadInteger("Oracle", "FetchRows", 0) : 0;
    FFetchRows = rows >= 1 && rows <= 65535 ? static_cast<int>(rows) : 0;
}

std::string TOracleSettings::Backend()
{
    const char* env = std::getenv("TABRELAY_ORACLE_BACKEND");
    std::string value = (env && *env) ? Trim(env) : FBackend;
    return value.empty() ? "oci" : LowerCase(value);
}
