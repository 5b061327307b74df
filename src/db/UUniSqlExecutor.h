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
    // Runs exactly one statement: a text that holds more, or none, is refused
    // before anything is sent, so no name or value in it can add another.
    void ExecuteStatement(const std::string& statement);

private:
    TConnection& Connection() const;

    TConnection* FConnection;
};
