#pragma once

#include "engine/UDBReader.h"

#include <memory>
#include <string>

class TConnection;
class TDBHelper;
class TField;
class TQuery;
class TScript;
class TTransactionScope;

// The database reader: runs the statement through the database-access layer
// and streams its rows forward, holding only the current one.
class TUniDBReader : public TDBReader {
public:
    TUniDBReader();
    ~TUniDBReader() override;

    std::string ClassName() const override { return "TUniDBReader"; }

    // Once after creation; the query and script are built for the connection.
    void SetConnection(TConnection& connection);

    void Open() override;
    // A query source opens with at most rowCount rows; never raises.
    void OpenFirst(int rowCount) override;
    void Close() override;
    void GotoIndex(std::int32_t rowNumber) override;
    bool HasNext() override;
    void Next() override;
    std::string ColumnName(int index) override;
    // NULL "", bytes upper-case hexadecimal, date/time in the fixed layouts.
    std::string Value(int index) override;
    // Its values are never filtered: the value, without a string per value.
    void FilteredValueInto(int index, std::string& out) override;
    bool IsNull(int index) override;

    void SetFetchRows(int rows) override;
    int FetchRows() const override;

    // RecordCountValue from the access layer's count, else the count query.
    void CountRecords();

private:
    std::unique_ptr<TQuery> NewQuery(int fetchRows) const;
    void BeginReadOnly();
    // Opens a table at the snapshot the run's units share, where the
    // connection reads it through a clause; false when it did not (no
    // clause, or the server refused it: then logged, and dropped).
    bool OpenAtSharedSnapshot();
    // Open, with the rows counted first or the count left unknown (-1).
    void OpenStatement(bool count);
    // "select count(1) from (statement) a"; -1 (and a debug line) on failure.
    std::int32_t QueryCount() const;
    void FillColumnNames();
    TField& Field(int index);

    TConnection* FConnection = nullptr;
    std::unique_ptr<TQuery> FQuery;
    std::unique_ptr<TScript> FScript;
    // Reading outside a run's snapshot still cannot change the source.
    std::unique_ptr<TTransactionScope> FReadOnly;
    std::unique_ptr<TDBHelper> FHelper;
    // The query whose rows are read: FQuery, or the script's query of an
    // earlier statement when the last one returned no rows.
    TQuery* FRows = nullptr;
    int FFetchRows = 50;
};
