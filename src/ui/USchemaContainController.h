#pragma once

#include "ui/UDataConvertController.h"

#include <string>

class TSchemaContainOptions;
class TSelectDestDBSchemaDlg;
class TStringList;

// The destination set page: the target schema (its tables listed) and the
// import type of all tables.
class TSchemaContainController : public TDataConvertController {
public:
    // schemas: the target dictionary's.
    TSchemaContainController(TSchemaContainOptions& options, TSelectDestDBSchemaDlg& page, const TStringList& schemas);

    std::string ClassName() const override { return "TSchemaContainController"; }

    void UpdateModel() override;
    // A schema the list lacks selects the first one.
    void UpdateView() override;

private:
    // The chosen schema's tables read again and listed.
    void SchemaChanged();
    void ListTables();

    TSchemaContainOptions& FOptions;
    TSelectDestDBSchemaDlg& FPage;
};
