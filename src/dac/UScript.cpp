/*
 * Expands "&name" macros in the script text and runs its statements in order on one connection.
 * ForEachMacro scans with the SQL lexer, so ampersands inside literals and comments never count;
 * MacroNames and ExpandedSQL both build on it. Execute runs the expanded text statement by
 * statement and keeps the query of the last statement that returned rows readable through Result,
 * while Stop, from another thread, sets a flag that Execute checks before each statement and when
 * a statement fails.
 */
#include "dac/UScript.h"

#include "dac/UConnection.h"
#include "dac/UQuery.h"

#include <algorithm>

namespace {

// Calls found(first, end, name) for each macro of the text: [first, end) is
// its "&" or "&&" and name.
template <typename F> void ForEachMacro(std::string_view text, TSqlDialect dialect, F found)
{
    TSqlLexer lexer(text, dialect);
    TSqlToken token;
    std::size_t ampersands = 0; // adjacent "&" symbols just read
    std::size_t first = 0;
    while (lexer.Next(token)) {
        // Each "&" arrives as its own one-byte Symbol token, so "&&" is two tokens.
        const bool ampersand = token.Kind == TSqlTokenKind::Symbol && text[token.Pos] == '&';
        if (ampersand && ampersands < 2) {
            if (ampersands == 0)
                first = token.Pos;
            ++ampersands;
            continue;
        }
        if (ampersands > 0 && token.Kind == TSqlTokenKind::Word && token.Pos == first + ampersands)
            found(first, token.Pos + token.Len, std::string(lexer.TokenText(token)));
        // A third "&" starts a new run of one: in "&&&x" the macro is "&x" at the third ampersand,
        // and the first two stay as text.
        ampersands = ampersand ? 1 : 0;
        first = token.Pos;
    }
}

} // namespace

TScript::TScript(TConnection& connection) : FConnection(connection) {}

TScript::~TScript() = default;

std::vector<std::string> TScript::MacroNames() const
{
    std::vector<std::string> names;
    ForEachMacro(SQL, FConnection.Dialect(), [&](std::size_t, std::size_t, const std::string& name) {
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    });
    return names;
}

std::string TScript::ExpandedSQL() const
{
    std::string result;
    std::size_t copied = 0;
    ForEachMacro(SQL, FConnection.Dialect(), [&](std::size_t first, std::size_t end, const std::string& name) {
        const auto value = Macros.find(name);
        // A name without a value leaves copied where it was, so its text goes out unchanged with
        // the next chunk.
        if (value == Macros.end())
            return;
        result.append(SQL, copied, first - copied);
        result += value->second;
        copied = end;
    });
    return result + SQL.substr(copied);
}

void TScript::Stop()
{
    // The flag is set before Cancel so that Execute treats the cancelled statement's error as the
    // stop rather than as a failure.
    FStopping = true;
    FConnection.Cancel();
}

void TScript::Execute()
{
    FResult = nullptr;
    // Rows of an earlier run are dropped before anything runs.
    FEarlierRows.reset();
    if (DataSet)
        DataSet->Close();
    std::vector<TSqlStatementText> statements = SplitSqlScript(ExpandedSQL(), FConnection.Dialect());
    TQuery* last = DataSet;
    if (!last) {
        // Without a DataSet, the last statement runs on a query owned by the script, created again
        // on each Execute.
        FOwnDataSet = std::make_unique<TQuery>(FConnection);
        last = FOwnDataSet.get();
    }
    for (std::size_t i = 0; i < statements.size(); ++i) {
        if (FStopping) {
            FStopped = true;
            return;
        }
        const bool isLast = i + 1 == statements.size();
        // Earlier statements run on their own query so that rows they return
        // stay readable when no later statement returns any.
        std::unique_ptr<TQuery> own = isLast ? nullptr : std::make_unique<TQuery>(FConnection);
        TQuery& query = isLast ? *last : *own;
        try {
            query.SetSQL(statements[i].Sql);
            query.Execute();
        } catch (const std::exception& e) {
            // The error of a statement cancelled by Stop is the stop itself.
            if (FStopping) {
                FStopped = true;
                return;
            }
            if (OnError && OnError(statements[i], e.what()))
                continue;
            throw;
        }
        if (AfterStatement)
            AfterStatement(query);
        // A statement without rows leaves Result unchanged: for "select ...; update ..." Result
        // stays the select's query.
        if (!query.Active())
            continue;
        if (isLast) {
            FResult = &query;
        } else {
            // Replacing FEarlierRows destroys the earlier statement's query held before, so only
            // the latest one is kept; a query that is not moved here is destroyed at the end of
            // the iteration.
            FEarlierRows = std::move(own);
            FResult = FEarlierRows.get();
        }
    }
}
