#pragma once

#include <string>

class TIniFile;

// How the Oracle provider reaches its database, from config.ini section
// "Oracle": key "Backend" is "oci" (the Oracle client library, the default)
// or "standin" (a PostgreSQL database that imitates Oracle, for tests and
// demonstrations). The environment variable TABRELAY_ORACLE_BACKEND, when
// set, takes precedence. Key "FetchRows": rows per round trip when a
// transfer reads an Oracle table; without it the client sizes each round
// trip by memory (about 4 MB of row buffers), which over a network with
// latency matters more than anything else the reader does.
class TOracleSettings {
public:
    static void Load(const TIniFile* config);
    // "oci" or "standin", lower-cased; an unknown value is returned as given
    // so that connecting can name it.
    static std::string Backend();

    // 1 to 65 535; 0 (sized by memory) when unset or out of range.
    static int FetchRows() { return FFetchRows; }

private:
    static std::string FBackend;
    static int FFetchRows;
};
