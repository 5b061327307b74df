#pragma once

#include "util/UObject.h"
#include "util/UStringList.h"

#include <functional>
#include <string>

class TQuery;
class TSqlCreator;

// A write strategy of the database writer: how the statement of a unit is
// prepared, how each row's values are bound and how rows are executed and
// committed. The writer owns it between BeforeWork and AfterWork.
class TDBWriteExecutor : public TObject {
public:
    std::string ClassName() const override { return "TDBWriteExecutor"; }

    virtual void Init() {}
    virtual void Finish() {}
    virtual void ExecuteRow(int /*rowIndex*/) {}
    // isNull: the source value is NULL; the column then gets NULL whatever its type.
    virtual void SetValue(int /*rowIndex*/, int /*column*/, const std::string& /*text*/, bool /*isNull*/) {}
    // Borrowed; the base stores it.
    virtual void SetQuery(TQuery* query) { FQuery = query; }
    // Rows taken by ExecuteRow and not yet stored; only a strategy that
    // writes in batches holds any.
    virtual int PendingRows() const { return 0; }
    // Stores the pending rows, telling OnRowRejected of each one refused.
    virtual void Flush() {}

    // Told of each pending row the database refused when it was finally
    // written, oldest first: its place among the pending rows and the error
    // text ExecuteRow would have raised for it. Returning false ends the
    // unit: the pending rows after it are not stored.
    std::function<bool(int pendingRow, const std::string& message)> OnRowRejected;

    // Borrowed: the writer's builder, bound to the destination structure.
    void SetCreator(TSqlCreator* creator) { FCreator = creator; }
    void SetFieldNames(const TStringList& names) { FFieldNames = names; }
    int CommitInterval() const { return FCommitInterval; }

    // The statement as error texts show it: each line followed by CR LF.
    static std::string StatementLines(const std::string& sql);

protected:
    TQuery* FQuery = nullptr;
    int FCommitInterval = 0;
    // A copy: the writer hands out its column names by value.
    TStringList FFieldNames;
    TSqlCreator* FCreator = nullptr;
};
