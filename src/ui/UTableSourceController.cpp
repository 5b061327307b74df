/*
 * Keeps the source table page and the table source options in step. The constructor fills the
 * schemas from the dictionary and wires schema, "Show Views" and table changes to handlers.
 * LoadTables rebuilds the table list for the current schema. ListChanged reloads it and then runs
 * TableChanged, which either stores an empty choice and clears the sample grid or passes on to
 * SourceChanged. UpdateView writes the options into the widgets with their signals blocked.
 * ValidateView refuses an unchosen schema or table.
 */
#include "ui/UTableSourceController.h"

#include "db/UDBDictionary.h"
#include "log/UMessageBox.h"
#include "model/UTableSourceOptions.h"
#include "ui/UOpenTableDlg.h"
#include "ui/UQtText.h"
#include "ui/USampleGrid.h"
#include "ui/USlotGuard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSignalBlocker>

TTableSourceController::TTableSourceController(TTableSourceOptions& source, TOpenTableDlg& page,
                                               TDBDictionary& dictionary)
    : TSourceController(source, page, *page.grdData), FTableSource(source), FPage(page), FDictionary(dictionary)
{
    FPage.cbbSourceSchema->addItems(ToQStringList(FDictionary.GetSchemas()));
    FPage.cbbSourceSchema->setCurrentText(QString::fromStdString(FDictionary.GetDefaultSchema()));
    // Tables are loaded for the default schema before the signals are connected below, so this
    // first filling runs no handler.
    LoadTables();
    // Nothing is chosen until the user chooses: the page's check then asks
    // for a table instead of taking the first one unseen.
    FPage.cbbSourceTable->setCurrentIndex(-1);
    QObject::connect(FPage.cbbSourceSchema, &QComboBox::currentIndexChanged, &Context(),
                     Guarded([this] { ListChanged(); }));
    QObject::connect(FPage.chkShowViews, &QCheckBox::toggled, &Context(), Guarded([this] { ListChanged(); }));
    QObject::connect(FPage.cbbSourceTable, &QComboBox::currentIndexChanged, &Context(),
                     Guarded([this] { TableChanged(); }));
}

void TTableSourceController::LoadTables()
{
    // The table list's signals stay blocked while it is cleared and refilled, so the passing index
    // changes never reach TableChanged; callers run it themselves when they need it.
    const QSignalBlocker blocker(FPage.cbbSourceTable);
    // Read before clear(), which empties the current text.
    const QString chosen = FPage.cbbSourceTable->currentText();
    const std::string schema = FPage.cbbSourceSchema->currentText().toStdString();
    FPage.cbbSourceTable->clear();
    // With no schema chosen, the table list stays empty.
    if (!schema.empty()) {
        FPage.cbbSourceTable->addItems(ToQStringList(FDictionary.GetTables(schema)));
        if (FPage.chkShowViews->isChecked())
            FPage.cbbSourceTable->addItems(ToQStringList(FDictionary.GetViews(schema)));
    }
    // findText gives -1 when the former name is gone, for example a view after "Show Views" is
    // unticked, and that leaves no table chosen.
    FPage.cbbSourceTable->setCurrentIndex(FPage.cbbSourceTable->findText(chosen));
}

void TTableSourceController::ListChanged()
{
    // LoadTables blocks the list's signals, so TableChanged has to be called explicitly.
    LoadTables();
    TableChanged();
}

void TTableSourceController::TableChanged()
{
    // With no table chosen, the options still take the empty name, and the sample grid is emptied
    // instead of loaded.
    if (FPage.cbbSourceTable->currentText().isEmpty()) {
        UpdateModel();
        FPage.grdData->Clear();
        return;
    }
    SourceChanged();
}

void TTableSourceController::UpdateModel()
{
    FTableSource.SetSchemaName(FPage.cbbSourceSchema->currentText().toStdString());
    FTableSource.SetShowViews(FPage.chkShowViews->isChecked());
    FTableSource.SetTableName(FPage.cbbSourceTable->currentText().toStdString());
}

void TTableSourceController::UpdateView()
{
    // All three are blocked so that restoring them runs no TableChanged on a half-restored view.
    const QSignalBlocker schemaBlocker(FPage.cbbSourceSchema);
    const QSignalBlocker viewsBlocker(FPage.chkShowViews);
    const QSignalBlocker tableBlocker(FPage.cbbSourceTable);
    const QString schema = QString::fromStdString(FTableSource.SchemaName());
    const int schemaIndex = FPage.cbbSourceSchema->findText(schema);
    // An unknown saved schema is reported, and the index -1 then leaves no schema chosen.
    if (schemaIndex < 0)
        ShowMessageBox("Source DB Schema: \"" + FTableSource.SchemaName() + "\" not exists.");
    FPage.cbbSourceSchema->setCurrentIndex(schemaIndex);
    FPage.chkShowViews->setChecked(FTableSource.ShowViews());
    // Tables are reloaded for the restored schema and views setting before the saved table is
    // looked up.
    LoadTables();
    const int tableIndex = FPage.cbbSourceTable->findText(QString::fromStdString(FTableSource.TableName()));
    // An empty saved table name is not reported; it just leaves no table chosen.
    if (tableIndex < 0 && !FTableSource.TableName().empty())
        ShowMessageBox("Source DB Table: \"" + FTableSource.TableName() + "\" not exists.");
    FPage.cbbSourceTable->setCurrentIndex(tableIndex);
    ShowSample();
}

bool TTableSourceController::ValidateView()
{
    // A schema is required only when the list has any; with an empty list the check moves on to
    // the table.
    if (FPage.cbbSourceSchema->count() > 0 && FPage.cbbSourceSchema->currentIndex() < 0)
        return Refuse(FPage.cbbSourceSchema, "choice or input schema name");
    if (FPage.cbbSourceTable->currentText().isEmpty())
        return Refuse(FPage.cbbSourceTable, "choice or input table name");
    return true;
}
