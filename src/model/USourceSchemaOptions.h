#pragma once

#include "model/UDataConvertModel.h"
#include "util/UStringList.h"

#include <string>

class TSessionFileReader;

class TDBObjectFactory;

// The source schema and whether its views are offered beside its tables;
// keeps the schema's table list (not saved).
class TSourceSchemaOptions : public TDataConvertModel {
public:
    // Starts with the schema the dictionary holds, else the connection's
    // default schema, and reads its tables. Without an open connection
    // nothing is read, so that sessions can be built and loaded offline.
    explicit TSourceSchemaOptions(TDBObjectFactory& factory);

    std::string ClassName() const override { return "TSourceSchemaOptions"; }

    void SaveToFile(const std::string& fileName, const std::string& section) override;
    // Reads the table list again afterwards.
    void LoadFromFile(const TSessionFileReader& file) override;
    bool IsSame(const TDataConvertModel& other) const override;
    void Refresh() override { ReadTableList(); }

    // The dictionary's tables of SourceSchema, then its views with ShowViews.
    void ReadTableList();
    const TStringList& Tables() const { return FTables; }

    std::string SourceSchema;
    bool ShowViews = false;

private:
    bool Online() const;

    TDBObjectFactory& FFactory;
    TStringList FTables;
};
