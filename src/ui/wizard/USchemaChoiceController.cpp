/*
 * Drives the source set page: fills the schema combo, lists the chosen schema's tables with an
 * Include check each, and copies the schema, "Show Views" and the included names between the page
 * and TSchemaChoiceOptions. CreateView must run first, since every other method uses the page it
 * finds. A change of schema or of "Show Views" rereads the list and includes every table, while
 * UpdateView blocks those signals and includes exactly the saved names.
 */
#include "ui/wizard/USchemaChoiceController.h"

#include "log/UMessageBox.h"
#include "model/USchemaChoiceOptions.h"
#include "ui/common/UEditGridModel.h"
#include "ui/common/UQtText.h"
#include "ui/common/USlotGuard.h"
#include "ui/wizard/UPageUIPackage.h"
#include "ui/wizard/USelectSourceDBSchemaDlg.h"
#include "util/UExceptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>

using TDlg = TSelectSourceDBSchemaDlg;

TSchemaChoiceController::TSchemaChoiceController(TSchemaChoiceOptions& options, const TStringList& schemas)
    : TDataConvertController(&options), FOptions(options), FSchemas(schemas)
{
}

void TSchemaChoiceController::CreateView()
{
    // Throws when the package was bound to another kind of form, since each later method
    // dereferences FPage.
    FPage = PackageAs<TPageUIPackage<TSelectSourceDBSchemaDlg>>().Page;
    if (!FPage)
        throw ETabrelayError("TSchemaChoiceController: the source set package is bound to no source set page");
    FPage->cbbSourceSchema->addItems(ToQStringList(FSchemas));
    FPage->cbbSourceSchema->setCurrentText(ToQString(FOptions.SchemaName()));
    // The combo is filled and set before the signals are connected, so that raises no ListChanged;
    // this single call reads the first list and checks every table.
    ListChanged();
    QObject::connect(FPage->cbbSourceSchema, &QComboBox::currentIndexChanged, &FContext,
                     Guarded([this] { ListChanged(); }));
    QObject::connect(FPage->chkShowViews, &QCheckBox::toggled, &FContext, Guarded([this] { ListChanged(); }));
    QObject::connect(FPage->btnSelectAll, &QPushButton::clicked, &FContext, Guarded([this] { CheckAll(true); }));
    QObject::connect(FPage->btnSelectNone, &QPushButton::clicked, &FContext, Guarded([this] { CheckAll(false); }));
}

void TSchemaChoiceController::ListChanged()
{
    TSourceSchemaOptions& schema = FOptions.SchemaOptions();
    // Both values are copied into the options before ReadTableList, so the list read matches what
    // the page shows.
    schema.SourceSchema = ToStdString(FPage->cbbSourceSchema->currentText());
    schema.ShowViews = FPage->chkShowViews->isChecked();
    schema.ReadTableList();
    FillGrid();
    CheckAll(true);
}

void TSchemaChoiceController::FillGrid()
{
    FPage->Tables->Clear();
    for (const std::string& name : FOptions.SchemaOptions().Tables().Items()) {
        const int row = FPage->Tables->InsertRow(FPage->Tables->rowCount());
        FPage->Tables->SetText(row, TDlg::colTable, name);
    }
    FPage->grdTableList->resizeColumnToContents(TDlg::colInclude);
}

void TSchemaChoiceController::CheckAll(bool include)
{
    for (int row = 0; row < FPage->Tables->rowCount(); ++row)
        FPage->Tables->SetChecked(row, TDlg::colInclude, include);
}

void TSchemaChoiceController::UpdateModel()
{
    TSourceSchemaOptions& schema = FOptions.SchemaOptions();
    schema.SourceSchema = ToStdString(FPage->cbbSourceSchema->currentText());
    schema.ShowViews = FPage->chkShowViews->isChecked();
    TStringList& items = FOptions.ItemsOptions().SelectedItems;
    items.Clear();
    for (int row = 0; row < FPage->Tables->rowCount(); ++row)
        if (FPage->Tables->Checked(row, TDlg::colInclude))
            items.Add(FPage->Tables->Text(row, TDlg::colTable));
}

void TSchemaChoiceController::UpdateView()
{
    // Blocked so that setting the combo and the check box does not run ListChanged, which would
    // check every table and overwrite the saved choice.
    const QSignalBlocker schemaBlocker(FPage->cbbSourceSchema);
    const QSignalBlocker viewsBlocker(FPage->chkShowViews);
    const TSourceSchemaOptions& schema = FOptions.SchemaOptions();
    const int index = FPage->cbbSourceSchema->findText(ToQString(schema.SourceSchema));
    // The missing schema is reported, and setCurrentIndex(-1) then leaves the combo with no
    // selection, which CheckInput refuses.
    if (index < 0)
        ShowMessageBox("Source DB Schema: \"" + schema.SourceSchema + "\" not exists.");
    FPage->cbbSourceSchema->setCurrentIndex(index);
    FPage->chkShowViews->setChecked(schema.ShowViews);
    FOptions.SchemaOptions().ReadTableList();
    FillGrid();
    const TStringList& chosen = FOptions.ItemsOptions().SelectedItems;
    for (int row = 0; row < FPage->Tables->rowCount(); ++row)
        FPage->Tables->SetChecked(row, TDlg::colInclude, chosen.IndexOf(FPage->Tables->Text(row, TDlg::colTable)) >= 0);
}

bool TSchemaChoiceController::CheckInput()
{
    // An empty combo passes; entries with none selected are refused.
    if (FPage->cbbSourceSchema->count() > 0 && FPage->cbbSourceSchema->currentIndex() < 0)
        return TDataConvertView::Refuse(FPage->cbbSourceSchema, "choice or input schema name");
    for (int row = 0; row < FPage->Tables->rowCount(); ++row)
        if (FPage->Tables->Checked(row, TDlg::colInclude))
            return true;
    return TDataConvertView::Refuse(FPage->grdTableList, "Please select items.");
}
