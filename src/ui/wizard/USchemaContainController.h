#pragma once

#include "ui/wizard/UDataConvertController.h"
#include "util/UStringList.h"

#include <QObject>

#include <string>

class TSchemaContainOptions;
class TSelectDestDBSchemaDlg;

// The destination set page: the target schema (its tables listed) and the
// import type of all tables.
class TSchemaContainController : public TDataConvertController {
public:
    // schemas: the target dictionary's.
    TSchemaContainController(TSchemaContainOptions& options, const TStringList& schemas);

    std::string ClassName() const override { return "TSchemaContainController"; }

    // Its page from the package (a TPageUIPackage of the page).
    void CreateView() override;
    void UpdateModel() override;
    // A schema the list lacks selects the first one.
    void UpdateView() override;

private:
    // The chosen schema's tables read again and listed.
    void SchemaChanged();
    void ListTables();

    TSchemaContainOptions& FOptions;
    TSelectDestDBSchemaDlg* FPage = nullptr;
    TStringList FSchemas;
    // The receiver of the page's signals: they end with the controller.
    QObject FContext;
};
