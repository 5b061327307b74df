#pragma once

#include <string>
#include <string_view>

// Rewrites the few Oracle-only constructs the program sends so that the
// PostgreSQL stand-in runs them: a trailing "WHERE ROWNUM <= n" (or
// "AND ROWNUM <= n", or "< n") becomes "LIMIT n", and a bare SYSDATE becomes
// oracle.sysdate(). Literals, quoted names and comments are never touched;
// anything else passes unchanged.
std::string TranslateOracleSqlForStandin(std::string_view sql);
