#include "dac/UScript.h"

#include "dac/UConnection.h"
#include "dac/UQuery.h"

TScript::TScript(TConnection& connection) : FConnection(connection) {}

TScript::~TScript() = default;

void TScript::Execute()
{
    FResult = nullptr;
    FEarlierRows.reset();
    if (DataSet)
        DataSet->Close();
    std::vector<TSqlStatementText> statements = SplitSqlScript(SQL, FConnection.Dialect());
    TQuery* last = DataSet;
    if (!last) {
        FOwnDataSet = std::make_unique<TQuery>(FConnection);
        last = FOwnDataSet.get();
    }
    for (std::size_t i = 0; i < statements.size(); ++i) {
        const bool isLast = i + 1 == statements.size();
        // Earlier statements run on their own query so that rows they return
        // stay readable when no later statement returns any.
        std::unique_ptr<TQuery> own = isLast ? nullptr : std::make_unique<TQuery>(FConnection);
        TQuery& query = isLast ? *last : *own;
        try {
            query.SetSQL(statements[i].Sql);
            query.Execute();
        } catch (const std::exception& e) {
            if (OnError && OnError(statements[i], e.what()))
                continue;
            throw;
        }
        if (!query.Active())
            continue;
        if (isLast) {
            FResult = &query;
        } else {
            FEarlierRows = std::move(own);
            FResult = FEarlierRows.get();
        }
    }
}
