#pragma once

#include "util/UObject.h"
#include "util/UStringList.h"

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
