#pragma once

#include "model/UFieldsMapStringTranslator.h"
#include "model/UItemMapDestColumnOptions.h"
#include "util/UStringList.h"

#include <memory>

class TSessionFileReader;

class TCreateDestTableCommand;
class TDBObjectFactory;
class TSchemaContainOptions;

// The tables of a target schema as the map's destinations: "TableMaps"
// (which table each source table goes to, or "To Be Created") and
// "FieldsMaps" (per source table, its field-map text). Creates missing
// tables before their unit runs and their indexes after the run.
class TTableItemMapDestColumnOptions : public TItemMapDestColumnOptions {
public:
    // Both factories are borrowed: the source's describes tables to copy,
    // the target's creates them.
    TTableItemMapDestColumnOptions(std::vector<TItemMapItem>& items, TDBObjectFactory& sourceFactory,
                                   TDBObjectFactory& targetFactory);
    ~TTableItemMapDestColumnOptions() override;

    std::string ClassName() const override { return "TTableItemMapDestColumnOptions"; }
    void SaveToFile(const std::string& fileName, const std::string& section) override;
    // An empty "TableMaps" means no items. Raises EConvertError for an
    // entry whose first field is not a boolean.
    void LoadFromFile(const TSessionFileReader& file) override;
    bool IsSame(const TDataConvertModel& other) const override;

    void SaveOrLoadFieldsMap(const std::string& sourceName) override;
    std::string PrepareDestTable(const std::string& name, const std::string& defaultFieldType) override;
    void AfterRun() override;
    std::string DestNameOf(int index) const override;

    // Source item name -> field-map text.
    TStringList FieldsMaps;
    bool TableCreated = false;
    TFieldsMapStringTranslator Translator;

private:
    TSchemaContainOptions& Container() const;
    TCreateDestTableCommand& Command();

    TDBObjectFactory& FSourceFactory;
    TDBObjectFactory& FTargetFactory;
    // Made on first use: creating tables needs the kinds' classes.
    std::unique_ptr<TCreateDestTableCommand> FCommand;
};
