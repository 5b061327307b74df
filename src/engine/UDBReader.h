#pragma once

#include "engine/UDataReader.h"

#include <cstdint>
#include <string>
#include <vector>

// What every database reader knows: what it reads, how to describe it and
// where its rejected rows go by default.
class TDBReader : public TDataReader {
public:
    // Set before Open by the source options.
    std::string SourceKind = "Table"; // "Table" or "Query"
    // The SELECT text to run; for a Table, "select ... from" the qualified
    // table and nothing after it, so that a clause can follow the name.
    std::string Statement;
    std::string SchemaName;
    std::string TableName;

    // The count found at open; -1 when counting failed.
    std::int32_t RecordCount() override { return FRecordCountValue; }
    int ColumnCount() override { return static_cast<int>(FColumnNames.size()); }
    // "From Query: " + statement, or "From Table: " + [schema "."] table.
    std::string Description() const override;
    // <documents>/Tabrelay/<table in lower case>_bad.csv; the folder is
    // created when missing.
    std::string BadFileName() override;

    virtual void SetFetchRows(int rows) = 0;
    virtual int FetchRows() const = 0;

    // The database's message when OpenFirst left the reader without rows
    // because the statement failed; empty otherwise.
    const std::string& SampleError() const { return FSampleError; }

protected:
    std::string FSampleError;
    std::int32_t FRecordCountValue = 0;
    std::vector<std::string> FColumnNames;
};

// The table name made safe as one file name: lower case, path separators
// replaced by "_", and "", "." and ".." (which name folders) replaced by "_".
std::string BadFileStem(const std::string& tableName);
