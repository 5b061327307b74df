#pragma once

#include "dac/USqlScriptSplitter.h"

#include <functional>
#include <memory>
#include <string>

class TConnection;
class TQuery;

// Runs a text of several statements in order on one connection.
class TScript {
public:
    // Told the failing statement and the message; returns true to go on with
    // the next statement, false to stop the run and raise the error.
    using TErrorHandler = std::function<bool(const TSqlStatementText& statement, const std::string& message)>;

    explicit TScript(TConnection& connection);
    ~TScript();

    std::string SQL;
    TErrorHandler OnError;
    // The query (borrowed) that runs the last statement, so that a caller can
    // set its options (streaming) and read its rows afterwards.
    TQuery* DataSet = nullptr;

    void Execute();
    // The query holding the rows of the last statement that returned rows, or
    // nullptr when none did.
    TQuery* Result() const { return FResult; }

private:
    TConnection& FConnection;
    std::unique_ptr<TQuery> FOwnDataSet;
    std::unique_ptr<TQuery> FEarlierRows;
    TQuery* FResult = nullptr;
};
