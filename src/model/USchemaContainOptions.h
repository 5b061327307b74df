#pragma once

#include "model/UDestBatchDBOptions.h"
#include "model/UDestSchemaOptions.h"
#include "model/UDestSetContainOptions.h"
#include "util/UStringList.h"

class TSessionFileReader;

class TDBObjectFactory;

// Every table of one target schema: the schema, the import mode of all its
// tables and the names of the tables that exist there.
class TSchemaContainOptions final : public TDestSetContainOptions {
public:
    // The target side's factory, borrowed. With its connection open the
    // schema starts as the default schema and its tables are read.
    explicit TSchemaContainOptions(TDBObjectFactory& targetFactory);

    std::string ClassName() const override { return "TSchemaContainOptions"; }
    void SaveToFile(const std::string& fileName, const std::string& section) override;
    void LoadFromFile(const TSessionFileReader& file) override;
    bool IsSame(const TDataConvertModel& other) const override;
    // Reads the schema's table names again.
    void Refresh() override;

    // The options must be TTableDestOptions.
    void ApplyItem(TDestOptions& destOptions, const TReferableItems& item) override;
    // Not among the schema's tables, ignoring case.
    bool IsNewItem(const std::string& name) const override;
    // DestSchema, or the connection's current schema when it is empty.
    std::string SchemaName() const override;

    const std::string& DestSchema() const { return FSchema.DestSchema; }
    void SetDestSchema(const std::string& schema) { FSchema.DestSchema = schema; }
    const std::string& ImportMode() const { return FBatch.ImportMode; }
    void SetImportMode(const std::string& mode) { FBatch.ImportMode = mode; }
    const TStringList& TableNames() const { return FTableNames; }

private:
    TDBObjectFactory& FFactory;
    TDestSchemaOptions FSchema;
    TDestBatchDBOptions FBatch;
    TStringList FTableNames;
};
