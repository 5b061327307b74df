/*
 * Drives the destination set page: the target schema combo, that schema's table list and the
 * import type. UpdateModel copies both choices into TSchemaContainOptions, Refresh on the options
 * rereads, and ListTables shows the resulting table names. A schema change also calls OnChange
 * with no sender; an import type click only updates the model.
 */
#include "ui/wizard/USchemaContainController.h"

#include "model/USchemaContainOptions.h"
#include "ui/common/UOverrideCursor.h"
#include "ui/common/UQtText.h"
#include "ui/common/USlotGuard.h"
#include "ui/wizard/UPageUIPackage.h"
#include "ui/wizard/USelectDestDBSchemaDlg.h"
#include "util/UExceptions.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>

TSchemaContainController::TSchemaContainController(TSchemaContainOptions& options, const TStringList& schemas)
    : TDataConvertController(&options), FOptions(options), FSchemas(schemas)
{
}

void TSchemaContainController::CreateView()
{
    FPage = PackageAs<TPageUIPackage<TSelectDestDBSchemaDlg>>().Page;
    if (!FPage)
        throw ETabrelayError("TSchemaContainController: the destination set package is bound to no schema page");
    FPage->cbbDestSchema->addItems(ToQStringList(FSchemas));
    FPage->cbbDestSchema->setCurrentText(ToQString(FOptions.SchemaName()));
    // Copies the page's choices into the options before the first listing.
    UpdateModel();
    ListTables();
    QObject::connect(FPage->cbbDestSchema, &QComboBox::currentIndexChanged, &FContext,
                     Guarded([this] { SchemaChanged(); }));
    // The import type changes no table list: nothing to tell the map.
    QObject::connect(FPage->ConvertTypes, &QButtonGroup::idClicked, &FContext, Guarded([this] { UpdateModel(); }));
}

void TSchemaContainController::ListTables()
{
    FPage->grdTableList->clear();
    FPage->grdTableList->addItems(ToQStringList(FOptions.TableNames()));
}

void TSchemaContainController::SchemaChanged()
{
    // The wait cursor stays through the reread and is restored when busy goes out of scope.
    const TOverrideCursor busy(Qt::WaitCursor);
    UpdateModel();
    FOptions.Refresh();
    ListTables();
    // OnChange may be unset; it is called with nullptr as the sender.
    if (OnChange)
        OnChange(nullptr);
}

void TSchemaContainController::UpdateModel()
{
    FOptions.SetDestSchema(ToStdString(FPage->cbbDestSchema->currentText()));
    FOptions.SetImportMode(ToStdString(FPage->ImportType()));
}

void TSchemaContainController::UpdateView()
{
    // Blocked so that selecting the saved schema does not run SchemaChanged and call OnChange; the
    // refresh is done directly below.
    const QSignalBlocker blocker(FPage->cbbDestSchema);
    const int index = FPage->cbbDestSchema->findText(ToQString(FOptions.DestSchema()));
    // An empty combo ignores index 0 and stays without a selection.
    FPage->cbbDestSchema->setCurrentIndex(index < 0 ? 0 : index);
    FPage->SetImportType(ToQString(FOptions.ImportMode()));
    UpdateModel();
    FOptions.Refresh();
    ListTables();
}
