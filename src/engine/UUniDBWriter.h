#pragma once

#include "engine/UDBWriter.h"

#include <memory>
#include <string>

class TConnection;
class TDBWriteExecutor;
class TQuery;

// A database writer over a connection of the access layer: empties the
// table for "Replace", then hands each row to a write strategy chosen per
// unit: one row at a time, or in batches (the settings' WriteMethod) when
// the provider can and someone hears of late refusals.
class TUniDBWriter : public TDBWriter {
public:
    TUniDBWriter();
    ~TUniDBWriter() override;
    std::string ClassName() const override { return "TUniDBWriter"; }

    // Borrowed; the writer's query runs on it.
    void SetConnection(TConnection* connection);
    TQuery* Query() const { return FQuery.get(); }

    void BeforeWork() override;
    void AfterWork() override;
    void SetValue(int column, const std::string& text, bool isNull = false) override;
    void Write() override;
    bool DefersWrites() override;
    int PendingRows() override;
    void Flush() override;
    // "To Table: " + the qualified table name.
    std::string Description() override;

    // The settings' method; one row at a time where batches cannot run.
    virtual void ChooseWriteMethod();
    virtual void CheckBeforeWrite() {}
    virtual void AfterClean() {}
    virtual void AfterFinish() {}

    TRunSettings::TWriteMethod WriteMethod() const { return FWriteMethod; }
    int RowCounter() const { return FRowCounter; }
    TDBWriteExecutor* Executor() const { return FExecutor.get(); }

protected:
    std::unique_ptr<TQuery> FQuery;
    std::unique_ptr<TDBWriteExecutor> FExecutor;
    int FRowCounter = 0;
    bool FAbort = false;
    TRunSettings::TWriteMethod FWriteMethod = TRunSettings::TWriteMethod::Batch;

private:
    // "Replace": truncate, or delete when the table cannot be truncated.
    void Clean();
    TDBWriteExecutor& RunningExecutor();
};
