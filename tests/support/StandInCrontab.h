#pragma once

#include "support/TempDir.h"

#include <string>

// While it lives, "crontab" on PATH is the test tree's stand-in, which keeps
// the user's table in a temporary file instead of the system's spool.
class TStandInCrontab {
public:
    TStandInCrontab();

    // The table's file; it does not exist while the user has no table.
    std::string TableFile() const { return FDir.File("crontab"); }
    // The table's bytes; empty when there is none.
    std::string Table() const;
    void SetTable(const std::string& table) const;

private:
    TTempDir FDir;
    TScopedEnv FPath;
    TScopedEnv FTable;
};
