#pragma once

#include "model/USourceOptions.h"
#include "model/USourceQueryOptions.h"

#include <string>

class TSessionFileReader;

// The result of one query; its item name and title are "Data".
class TQuerySourceOptions : public TSourceOptions {
public:
    explicit TQuerySourceOptions(TDBObjectFactory& factory);

    std::string ClassName() const override { return "TQuerySourceOptions"; }

    // Base keys, then Sql.
    void SaveToFile(const std::string& fileName, const std::string& section) override;
    void LoadFromFile(const TSessionFileReader& file) override;
    bool IsSame(const TDataConvertModel& other) const override;
    std::string GetDescription() const override;

    std::unique_ptr<TTableStruct> CreateTableStruct() override { return NewDBTableStruct(); }
    std::unique_ptr<TDBReader> CreateDataReader() override { return NewDBReader(); }
    void ConfigDataReader() override;
    // Fields and types from the query's result; the fields written are the
    // selected ones, so that they match what DataReader delivers.
    void UpdateStructFields() override;
    // The query, cut to 80 characters and " ..." from 85 characters on.
    std::string GetSourceName() const override;
    std::string GetItemName() const override { return "Data"; }
    void SetItemName(const std::string& /*name*/) override {}

    // The query trimmed, with one trailing ";" removed.
    // Raises when the text holds more than one statement: a query source
    // runs exactly one, and nothing else may reach the source.
    std::string Statement() const;

    const std::string& Sql() const { return FQuery.Sql; }
    void SetSql(const std::string& sql) { FQuery.Sql = sql; }

private:
    TSourceQueryOptions FQuery;
    // The session file loaded, for messages.
    std::string FFileName;
};
