#include "db/UUniSqlExecutor.h"

#include "dac/UScript.h"
#include "log/ULog.h"
#include "util/UExceptions.h"

bool TUniSqlExecutor::Execute(const std::string& sqlText)
{
    TLog::Global().Debug(sqlText);
    if (!FConnection)
        throw ETabrelayError("TUniSqlExecutor has no connection");
    bool success = true;
    TScript script(*FConnection);
    script.SQL = sqlText;
    script.OnError = [&](const TSqlStatementText&, const std::string&) {
        success = false;
        return false; // stop and raise the statement's error
    };
    script.Execute();
    return success;
}
