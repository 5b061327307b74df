#pragma once

#include "ui/wizard/UDataConvertController.h"
#include "util/UStringList.h"

#include <QObject>

#include <string>

class TSchemaChoiceOptions;
class TSelectSourceDBSchemaDlg;

// The source set page: the schema, "Show Views", and the tables chosen
// from the schema's list. A new list starts with every table included.
class TSchemaChoiceController : public TDataConvertController {
public:
    // The options read the schema's tables from the source side's dictionary.
    TSchemaChoiceController(TSchemaChoiceOptions& options, const TStringList& schemas);

    std::string ClassName() const override { return "TSchemaChoiceController"; }

    // Schema, "Show Views" and the included names in grid order.
    void UpdateModel() override;
    // Exactly the saved names included.
    void UpdateView() override;
    // Its page from the package (a TPageUIPackage of the page).
    void CreateView() override;
    bool CheckInput() override;

private:
    // The tables of the chosen schema, every one included.
    void ListChanged();
    void FillGrid();
    // "Select All" and "Select None" tell no one: Next takes the choice.
    void CheckAll(bool include);

    TSchemaChoiceOptions& FOptions;
    TSelectSourceDBSchemaDlg* FPage = nullptr;
    TStringList FSchemas;
    // The receiver of the page's signals: they end with the controller.
    QObject FContext;
};
