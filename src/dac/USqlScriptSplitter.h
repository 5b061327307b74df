#pragma once

#include "dac/USqlLexer.h"

#include <string>
#include <string_view>
#include <vector>

struct TSqlStatementText {
    std::string Sql;
    int Line = 0; // 1-based line of the script where Sql starts

    bool operator==(const TSqlStatementText&) const = default;
};

// Splits a script into the statements to run in order. Statements end at ";"
// in code; for Oracle a line holding only "/" ends any statement and is the
// only end of a PL/SQL block, whose text keeps its ";" (the server needs the
// final one). Each statement runs from its first to its last character that
// is not a blank or a comment; comments in between stay. Empty statements are
// dropped. A literal or comment left open at the end is passed on unchanged
// so that the server reports it.
std::vector<TSqlStatementText> SplitSqlScript(std::string_view script, TSqlDialect dialect);
