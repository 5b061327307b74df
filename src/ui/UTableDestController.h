#pragma once

#include "ui/UDataConvertController.h"

#include <QString>

#include <string>

class TDBDictionary;
class TDBObjectFactory;
class TSetTableDlg;
class TSourceOptions;
class TTableDestOptions;

// The destination table part: schema, table, load type and update key. It
// follows the source (the table of the source's name is chosen when the
// target has it) and creates a new table from the source's columns.
class TTableDestController : public TDataConvertController {
public:
    // The factories are borrowed: the target's lists the tables, the
    // source's describes the source table for "Create New Table".
    TTableDestController(TTableDestOptions& dest, TSourceOptions& source, TSetTableDlg& page,
                         TDBObjectFactory& targetFactory, TDBObjectFactory& sourceFactory);

    std::string ClassName() const override { return "TTableDestController"; }

    void UpdateModel() override;
    void UpdateView() override;
    bool ValidateView() override;

    // The source changed: choose the table of its name when there is one.
    void SourceChanged();
    // "Create New Table": the create-table dialog, filled from the source.
    void CreateTable();
    // An SQL window on the target that selects every row of the table.
    void ViewResult(QWidget& owner);

private:
    TDBDictionary& Dictionary() const;
    void LoadTables();
    // The table's single-column unique keys first, then its other fields.
    void LoadUpdateKeys();
    void ShowUpdateKey();
    // False when the list does not hold the name.
    bool SelectTable(const QString& name);
    void TableChanged();
    // A control changed; a database error is shown and the page kept.
    void Changed();

    TTableDestOptions& FDest;
    TSourceOptions& FSource;
    TSetTableDlg& FPage;
    TDBObjectFactory& FTargetFactory;
    TDBObjectFactory& FSourceFactory;
};
