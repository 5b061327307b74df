#pragma once

#include "dac/USqlScriptSplitter.h"

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class TConnection;
class TQuery;

// Runs a text of several statements in order on one connection.
//
// Macros: "&name" (or "&&name") in code, never inside a literal or comment,
// stands for the text Macros holds under that name when the script runs; a
// name without a value there stays as it is. The name follows the "&" at
// once, so PostgreSQL's operators "a & b" and "a && b" are no macros.
class TScript {
public:
    // Told the failing statement and the message; returns true to go on with
    // the next statement, false to stop the run and raise the error.
    using TErrorHandler = std::function<bool(const TSqlStatementText& statement, const std::string& message)>;

    explicit TScript(TConnection& connection);
    ~TScript();

    std::string SQL;
    TErrorHandler OnError;
    // Called after each statement that succeeded, with the query that ran it.
    std::function<void(TQuery& query)> AfterStatement;
    // The query (borrowed) that runs the last statement, so that a caller can
    // set its options (streaming) and read its rows afterwards.
    TQuery* DataSet = nullptr;
    std::map<std::string, std::string> Macros;

    // The macro names of SQL, each once, in the order of their first use.
    std::vector<std::string> MacroNames() const;
    // SQL with the values of Macros put in: the text Execute runs.
    std::string ExpandedSQL() const;

    void Execute();
    // The query holding the rows of the last statement that returned rows, or
    // nullptr when none did.
    TQuery* Result() const { return FResult; }

    // From any thread while Execute runs: cancels the running statement on
    // the server and runs no further one; Execute then returns without
    // raising the cancelled statement's error. For good: this script runs
    // nothing after a Stop.
    void Stop();
    // Whether Execute ended early because of Stop.
    bool Stopped() const { return FStopped; }

private:
    TConnection& FConnection;
    std::unique_ptr<TQuery> FOwnDataSet;
    std::unique_ptr<TQuery> FEarlierRows;
    TQuery* FResult = nullptr;
    std::atomic<bool> FStopping = false;
    bool FStopped = false;
};
