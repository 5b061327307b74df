#pragma once

#include <string>

class TIniFile;

// How the Oracle provider reaches its database, from config.ini section
// "Oracle": key "Backend" is "oci" (the Oracle client library, the default)
// or "standin" (a PostgreSQL database that imitates Oracle, for tests and
// demonstrations). The environment variable TABRELAY_ORACLE_BACKEND, when
// set, takes precedence. A process-wide choice of client library, not a
// setting of one run (the section's "FetchRows" is TRunSettings').
class TOracleSettings {
public:
    static void Load(const TIniFile* config);
    // "oci" or "standin", lower-cased; an unknown value is returned as given
    // so that connecting can name it.
    static std::string Backend();

private:
    static std::string FBackend;
};
