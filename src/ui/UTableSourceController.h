#pragma once

#include "ui/USourceController.h"

#include <string>

class TDBDictionary;
class TOpenTableDlg;
class TTableSourceOptions;

// The source table page: schema, "Show Views" and table, listed from the
// source database's dictionary.
class TTableSourceController : public TSourceController {
public:
    // The dictionary is the source side's, borrowed.
    TTableSourceController(TTableSourceOptions& source, TOpenTableDlg& page, TDBDictionary& dictionary);

    std::string ClassName() const override { return "TTableSourceController"; }

    void UpdateModel() override;
    void UpdateView() override;
    bool ValidateView() override;

private:
    // The tables (and with "Show Views" the views) of the chosen schema,
    // keeping the chosen name when it is still there.
    void LoadTables();
    void ListChanged();
    void TableChanged();

    TTableSourceOptions& FTableSource;
    TOpenTableDlg& FPage;
    TDBDictionary& FDictionary;
};
