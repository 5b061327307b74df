#pragma once

#include "model/UDestOptions.h"
#include "model/UDestSchemaOptions.h"
#include "model/UDestTableOptions.h"

#include <memory>
#include <string>

class TSessionFileReader;

class TDBObjectFactory;
class TDBTableStruct;
class TSqlWriter;
class TTableDateFormatMatcher;
class TUniDBWriter;

// The destination of one target table: schema and table settings, the
// fields with their formats and NULL markers, the table's structure read
// from the target database, and the two writers (database or SQL file).
class TTableDestOptions : public TDestOptions {
public:
    // The target side's factory, borrowed. With its connection open the
    // schema starts as the dictionary's default schema.
    explicit TTableDestOptions(TDBObjectFactory& targetFactory);
    ~TTableDestOptions() override;

    std::string ClassName() const override { return "TTableDestOptions"; }
    void SaveToFile(const std::string& fileName, const std::string& section) override;
    // Raises EConvertError for a "DestFields" entry of fewer than 3 parts.
    void LoadFromFile(const TSessionFileReader& file) override;
    bool IsSame(const TDataConvertModel& other) const override;
    // Fills the structure from the target database; nothing without a table.
    void Refresh() override;
    std::string GetDescription() const override;

    void CreateWriters() override;
    void DestroyWriters() override;
    void SelectWriter() override;
    bool WritesData() const override { return ImportMode() != "Struct Only"; }
    std::string GetDestName() const override;
    std::string GetItemName() const override;
    void AddAllFieldsAutoFormat() override;
    // Refuses an "Update" or "Upsert" whose key is empty or not written:
    // the update would have no WHERE clause and overwrite every row.
    void PrepareConvert() override;

    const std::string& Schema() const { return FSchema.DestSchema; }
    void SetSchema(const std::string& schema);
    const std::string& Table() const { return FTable.DestTable; }
    void SetTable(const std::string& table) { FTable.DestTable = table; }
    const std::string& ImportMode() const { return FTable.ImportMode; }
    void SetImportMode(const std::string& mode) { FTable.ImportMode = mode; }
    const std::string& UpdateKey() const { return FTable.UpdateKey; }
    void SetUpdateKey(const std::string& key) { FTable.UpdateKey = key; }
    const std::string& SqlFileName() const { return FTable.SaveToSqlFile; }
    void SetSqlFileName(const std::string& name) { FTable.SaveToSqlFile = name; }
    const std::string& SqlFileEncoding() const { return FTable.SqlToSqlEncoding; }
    void SetSqlFileEncoding(const std::string& name) { FTable.SqlToSqlEncoding = name; }
    // Every field of the table, from the structure.
    TStringList AllFieldNames() const;
    // Field name -> database type, from the structure.
    TStringList FieldDBTypes() const;
    TDBTableStruct& TableStruct() { return *FStruct; }

    // Checks the update key against the fields the structure writes; raises
    // ETabrelayError with the reason. Nothing to check in the other modes.
    void CheckUpdateKey() const;

protected:
    const TDateFormatMatcher* DateMatcher() const override;

private:
    TDBObjectFactory& FFactory;
    TDestSchemaOptions FSchema;
    TDestTableOptions FTable;
    std::unique_ptr<TDBTableStruct> FStruct;
    // Field name -> type text as the file held it: written back while the
    // table's own types are unknown (settings loaded without a database).
    TStringList FLoadedDBTypes;
    std::unique_ptr<TTableDateFormatMatcher> FDateMatcher;
    // The database writer is made on first use: building it needs the
    // target kind's classes, which a session that only edits settings may
    // not have registered.
    std::unique_ptr<TUniDBWriter> FDBWriter;
    std::unique_ptr<TSqlWriter> FSqlWriter;
};
