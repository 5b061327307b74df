/*
 * Keeps the destination schema page and TSchemaContainOptions in step. The constructor fills the
 * schema box, writes the page into the options and lists their tables before it connects any
 * signal, so the start-up fill runs no handler. A schema change writes the model first and only
 * then calls Refresh, so the list shown is read after the options hold the new schema. An
 * import-type click only writes the model.
 */
#include "ui/USchemaContainController.h"

#include "model/USchemaContainOptions.h"
#include "ui/UOverrideCursor.h"
#include "ui/UQtText.h"
#include "ui/USelectDestDBSchemaDlg.h"
#include "ui/USlotGuard.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>

TSchemaContainController::TSchemaContainController(TSchemaContainOptions& options, TSelectDestDBSchemaDlg& page,
                                                   const TStringList& schemas)
    : TDataConvertController(&options, page), FOptions(options), FPage(page)
{
    FPage.cbbDestSchema->addItems(ToQStringList(schemas));
    FPage.cbbDestSchema->setCurrentText(ToQString(FOptions.SchemaName()));
    UpdateModel();
    ListTables();
    QObject::connect(FPage.cbbDestSchema, &QComboBox::currentIndexChanged, &Context(),
                     Guarded([this] { SchemaChanged(); }));
    // The import type changes no table list: nothing to tell the map.
    QObject::connect(FPage.ConvertTypes, &QButtonGroup::idClicked, &Context(), Guarded([this] { UpdateModel(); }));
}

void TSchemaContainController::ListTables()
{
    FPage.grdTableList->clear();
    FPage.grdTableList->addItems(ToQStringList(FOptions.TableNames()));
}

void TSchemaContainController::SchemaChanged()
{
    const TOverrideCursor busy(Qt::WaitCursor);
    UpdateModel();
    FOptions.Refresh();
    ListTables();
    if (OnChange)
        OnChange();
}

void TSchemaContainController::UpdateModel()
{
    FOptions.SetDestSchema(ToStdString(FPage.cbbDestSchema->currentText()));
    FOptions.SetImportMode(ToStdString(FPage.ImportType()));
}

void TSchemaContainController::UpdateView()
{
    // Blocked so that setting the index does not also run SchemaChanged, which would refresh a
    // second time and call OnChange.
    const QSignalBlocker blocker(FPage.cbbDestSchema);
    const int index = FPage.cbbDestSchema->findText(ToQString(FOptions.DestSchema()));
    FPage.cbbDestSchema->setCurrentIndex(index < 0 ? 0 : index);
    FPage.SetImportType(ToQString(FOptions.ImportMode()));
    UpdateModel();
    FOptions.Refresh();
    ListTables();
}
