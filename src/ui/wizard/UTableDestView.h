#pragma once

#include "ui/wizard/UDataConvertView.h"

#include <string>

class TDBDictionary;
class TDBObjectFactory;
class TSourceOptions;
class TTableDestUIPackage;

// The target schema, table (with "Create New Table" and "Refresh Tables"),
// load type and update key. The update keys are the table's single-column
// unique keys first, then its other fields; none is chosen until the user
// chooses, so "Update" without one is refused.
class TTableDestView : public TDataConvertView {
public:
    // The factories are borrowed: the target's lists the tables, the
    // source's describes the source table for "Create New Table".
    TTableDestView(TTableDestUIPackage& package, TDBObjectFactory& targetFactory, TDBObjectFactory& sourceFactory);

    bool Validate() override;

    // The source a new table is made from; borrowed, kept by the controller.
    void SetSource(TSourceOptions& source) { FSource = &source; }

    std::string Schema() const;
    void SetSchema(const std::string& schema);
    std::string Table() const;
    // Letter case aside: the Oracle side's names are upper case, the
    // target's lower. False when the list does not hold the name.
    bool SelectTable(const std::string& name);
    std::string LoadType() const;
    void SetLoadType(const std::string& loadType);
    std::string UpdateKey() const;
    void SetUpdateKey(const std::string& key);
    void LoadTables();
    void LoadUpdateKeys();

private:
    TDBDictionary& Dictionary() const;
    void ShowUpdateKey();
    void TableChanged(QObject* sender);
    // "Create New Table": the create-table dialog, filled from the source.
    void CreateTable();

    TTableDestUIPackage& FPackage;
    TDBObjectFactory& FTargetFactory;
    TDBObjectFactory& FSourceFactory;
    TSourceOptions* FSource = nullptr;
};
