#pragma once

#include "model/USourceOptions.h"
#include "model/USourceSchemaOptions.h"
#include "model/USourceTableOptions.h"

#include <memory>
#include <string>

class TSessionFileReader;

class TDBHelper;

// One source table: its schema part and table part, read through the
// source dialect's quoted names.
class TTableSourceOptions : public TSourceOptions {
public:
    explicit TTableSourceOptions(TDBObjectFactory& factory);
    ~TTableSourceOptions() override;

    std::string ClassName() const override { return "TTableSourceOptions"; }

    // Base keys, then the schema part, then the table part.
    void SaveToFile(const std::string& fileName, const std::string& section) override;
    void LoadFromFile(const TSessionFileReader& file) override;
    bool IsSame(const TDataConvertModel& other) const override;
    bool IsSameBesidesItem(const TSourceOptions& other) const override;
    std::string GetDescription() const override;

    std::unique_ptr<TTableStruct> CreateTableStruct() override { return NewDBTableStruct(); }
    // The statement selects only the chosen columns, so the reader is always
    // the right one.
    TDataReader& DataReader() override { return Reader(); }
    std::unique_ptr<TDBReader> CreateDataReader() override { return NewDBReader(); }
    void ConfigDataReader() override;
    void ConfigSampleReader() override;
    void UpdateStructFields() override;
    std::string GetSourceName() const override;
    std::string GetItemName() const override;
    void SetItemName(const std::string& name) override { SetTableName(name); }

    // "select " + the selected names quoted + " from " + the qualified table.
    std::string BuildSelectSql() const;

    const std::string& SchemaName() const { return FSchema.SourceSchema; }
    void SetSchemaName(const std::string& schema);
    const std::string& TableName() const { return FTable.SourceTable; }
    void SetTableName(const std::string& table);
    bool ShowViews() const { return FSchema.ShowViews; }
    void SetShowViews(bool showViews);

    TSourceSchemaOptions& SchemaOptions() { return FSchema; }
    const TSourceTableOptions& TableOptions() const { return FTable; }

private:
    void ConfigReader(const std::string& statement);
    // Refuses an empty table name, which would reach the database as an
    // empty quoted name.
    std::string QualifiedTableName() const;

    TSourceSchemaOptions FSchema;
    TSourceTableOptions FTable;
    std::unique_ptr<TDBHelper> FHelper;
};
