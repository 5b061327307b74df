/*
 * Runs SQL through a connection that has to be set first, either as a whole script that stops at
 * its first failing statement or as one single statement, checked by splitting the text in the
 * connection's dialect before anything is sent.
 */
#include "db/UUniSqlExecutor.h"

#include "dac/UConnection.h"
#include "dac/UScript.h"
#include "dac/USqlScriptSplitter.h"
#include "log/ULog.h"
#include "util/UExceptions.h"

TConnection& TUniSqlExecutor::Connection() const
{
    // Both entry points get the connection here, so calling either before one is set throws
    // instead of dereferencing a null pointer.
    if (!FConnection)
        throw ETabrelayError("TUniSqlExecutor has no connection");
    return *FConnection;
}

bool TUniSqlExecutor::Execute(const std::string& sqlText)
{
    TLog::Global().Debug(sqlText);
    bool success = true;
    TScript script(Connection());
    script.SQL = sqlText;
    script.OnError = [&](const TSqlStatementText&, const std::string&) {
        success = false;
        return false; // stop and raise the statement's error
    };
    script.Execute();
    return success;
}

void TUniSqlExecutor::ExecuteStatement(const std::string& statement)
{
    TLog::Global().Debug(statement);
    TConnection& connection = Connection();
    const auto statements = SplitSqlScript(statement, connection.Dialect());
    // A count of zero is refused as well as two or more, and the message carries the count and the
    // text.
    if (statements.size() != 1)
        throw ETabrelayError("TUniSqlExecutor.ExecuteStatement: the text holds " + std::to_string(statements.size()) +
                             " statements, not one: " + statement);
    connection.ExecSQL(statements.front().Sql);
}
