#pragma once

#include "ui/UDataConvertController.h"

#include <string>

class TSchemaChoiceOptions;
class TStringList;
class TSelectSourceDBSchemaDlg;

// The source set page: the schema, "Show Views", and the tables chosen
// from the schema's list. A new list starts with every table included.
class TSchemaChoiceController : public TDataConvertController {
public:
    // The options read the schema's tables from the source side's dictionary.
    TSchemaChoiceController(TSchemaChoiceOptions& options, TSelectSourceDBSchemaDlg& page, const TStringList& schemas);

    std::string ClassName() const override { return "TSchemaChoiceController"; }

    // Schema, "Show Views" and the included names in grid order.
    void UpdateModel() override;
    // Exactly the saved names included.
    void UpdateView() override;
    bool ValidateView() override;

private:
    // The tables of the chosen schema, every one included.
    void ListChanged();
    void FillGrid();
    // "Select All" and "Select None" tell no one: Next takes the choice.
    void CheckAll(bool include);

    TSchemaChoiceOptions& FOptions;
    TSelectSourceDBSchemaDlg& FPage;
};
