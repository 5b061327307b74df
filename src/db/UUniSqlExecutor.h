#pragma once

#include "db/USqlExecutor.h"

class TConnection;

// Runs scripts on a connection of the data-access layer. Statements before a
// failing one stay executed (no transaction is opened here); the rest do not run.
class TUniSqlExecutor : public TSqlExecutor {
public:
    explicit TUniSqlExecutor(TConnection* connection = nullptr) : FConnection(connection) {}
    void SetConnection(TConnection& connection) { FConnection = &connection; }
    bool Execute(const std::string& sqlText) override;

private:
    TConnection* FConnection;
};
