/*
 * Drives the destination-table page against the target database. The schema and table lists come
 * from the target factory's dictionary. Each user change ends in Changed, which writes the page
 * into the model through ViewChanged and shows a database error instead of passing it on. Table
 * choices made by code go through SelectTable with the table box's signals blocked, and the caller
 * then runs TableChanged itself, so a change reloads the update keys and tells the model once.
 */
#include "ui/UTableDestController.h"

#include "dac/UQuery.h"
#include "db/UDBDictionary.h"
#include "db/UDBObjectFactory.h"
#include "db/UDestTableCreator.h"
#include "db/UTableCreateHelper.h"
#include "db/UTableCreator.h"
#include "log/UMessageBox.h"
#include "model/UDestTableOptions.h"
#include "model/UQuerySourceOptions.h"
#include "model/UTableDestOptions.h"
#include "model/UTableSourceOptions.h"
#include "ui/UCreateTableDlg.h"
#include "ui/UQtText.h"
#include "ui/UQueryTableModel.h"
#include "ui/USetTableDlg.h"
#include "ui/USlotGuard.h"
#include "ui/UTableResultWindow.h"
#include "util/UStrUtils.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QToolButton>

TTableDestController::TTableDestController(TTableDestOptions& dest, TSourceOptions& source, TSetTableDlg& page,
                                           TDBObjectFactory& targetFactory, TDBObjectFactory& sourceFactory)
    : TDataConvertController(&dest, page), FDest(dest), FSource(source), FPage(page), FTargetFactory(targetFactory),
      FSourceFactory(sourceFactory)
{
    FPage.cbbDestSchema->addItems(ToQStringList(Dictionary().GetSchemas()));
    FPage.cbbDestSchema->setCurrentText(ToQString(Dictionary().GetDefaultSchema()));
    // Filled before any signal is connected and then left with no table, so the page starts empty
    // until the source or the saved options choose one.
    LoadTables();
    FPage.cbbDestTable->setCurrentIndex(-1);
    // Wraps each handler in Guarded and ties it to the controller's context object.
    auto on = [this](auto* sender, auto signal, auto work) {
        QObject::connect(sender, signal, &Context(), Guarded(std::move(work)));
    };
    on(FPage.cbbDestSchema, &QComboBox::currentIndexChanged, [this] {
        LoadTables();
        // When the new schema lacks the old table's name, the table named like the source item is
        // tried instead.
        if (FPage.cbbDestTable->currentIndex() < 0)
            SelectTable(ToQString(FSource.GetItemName()));
        TableChanged();
    });
    on(FPage.cbbDestTable, &QComboBox::currentIndexChanged, [this] { TableChanged(); });
    on(FPage.cbbLoadType, &QComboBox::currentIndexChanged, [this] {
        // The key box is shown or hidden before the model is written.
        ShowUpdateKey();
        Changed();
    });
    on(FPage.cbbUpdateKey, &QComboBox::currentIndexChanged, [this] { Changed(); });
    on(FPage.btnNewTable, &QToolButton::clicked, [this] { CreateTable(); });
    on(FPage.btnRefreshTables, &QToolButton::clicked, [this] { LoadTables(); });
}

TDBDictionary& TTableDestController::Dictionary() const
{
    return FTargetFactory.GetDictionary();
}

void TTableDestController::LoadTables()
{
    // Blocked so that clearing and refilling the list does not run TableChanged at each step.
    const QSignalBlocker blocker(FPage.cbbDestTable);
    const QString chosen = FPage.cbbDestTable->currentText();
    FPage.cbbDestTable->clear();
    const std::string schema = ToStdString(FPage.cbbDestSchema->currentText());
    if (!schema.empty())
        FPage.cbbDestTable->addItems(ToQStringList(Dictionary().GetTables(schema)));
    // The earlier choice is kept when the new list holds that name; otherwise findText gives -1
    // and the box is left empty.
    FPage.cbbDestTable->setCurrentIndex(FPage.cbbDestTable->findText(chosen));
}

void TTableDestController::LoadUpdateKeys()
{
    const QSignalBlocker blocker(FPage.cbbUpdateKey);
    FPage.cbbUpdateKey->clear();
    const std::string schema = ToStdString(FPage.cbbDestSchema->currentText());
    const std::string table = Trim(ToStdString(FPage.cbbDestTable->currentText()));
    if (table.empty())
        return;
    // Unique columns come first, then each other field that is not yet listed, e.g. key ID and
    // fields ID, NAME give ID, NAME.
    TStringList keys = Dictionary().GetUniqueColumns(schema, table);
    for (const auto& field : Dictionary().GetFieldNames(schema, table).Items())
        if (keys.IndexOf(field) < 0)
            keys.Add(field);
    FPage.cbbUpdateKey->addItems(ToQStringList(keys));
    // The key is the user's choice: "Update" without one is refused.
    FPage.cbbUpdateKey->setCurrentIndex(-1);
}

void TTableDestController::ShowUpdateKey()
{
    const bool keyed = TDestTableOptions::UsesUpdateKey(ToStdString(FPage.cbbLoadType->currentText()));
    FPage.lblUpdateKey->setVisible(keyed);
    FPage.cbbUpdateKey->setVisible(keyed);
}

bool TTableDestController::SelectTable(const QString& name)
{
    // Letter case aside: the Oracle side's names are upper case, the target's lower.
    const int index = FPage.cbbDestTable->findText(name, Qt::MatchFixedString);
    if (index < 0)
        return false;
    const QSignalBlocker blocker(FPage.cbbDestTable);
    // A quiet selection: callers decide for themselves whether to run TableChanged.
    FPage.cbbDestTable->setCurrentIndex(index);
    return true;
}

void TTableDestController::TableChanged()
{
    LoadUpdateKeys();
    Changed();
}

void TTableDestController::Changed()
{
    try {
        // Errors are shown and not rethrown, so a failed refresh leaves the page open as it is.
        ViewChanged();
    } catch (const std::exception& e) {
        ShowMessageBox(e.what());
    }
}

void TTableDestController::SourceChanged()
{
    if (SelectTable(ToQString(FSource.GetItemName())))
        TableChanged();
}

void TTableDestController::CreateTable()
{
    TDestTableCreator preparation(FTargetFactory);
    const std::string schema = ToStdString(FPage.cbbDestSchema->currentText());
    std::unique_ptr<TTableInfo> info;
    // A table source copies the source table's description under its own name. Any other source
    // must be a query, and the reference cast throws std::bad_cast if it is not.
    if (const auto* table = dynamic_cast<const TTableSourceOptions*>(&FSource)) {
        info = preparation.PrepareFromTable(
            [this](const std::string& s, const std::string& t) {
                return FSourceFactory.GetDictionary().GetTableInfo(s, t);
            },
            FSourceFactory.GetDBKind(), table->SchemaName(), table->TableName(), schema, table->TableName());
    } else {
        const auto& query = dynamic_cast<const TQuerySourceOptions&>(FSource);
        // Only the result's description is needed: the streaming query
        // reads one block, not the whole result.
        const auto reader = TQueryTableModel::NewStreamingQuery(FSourceFactory.GetConnection(), query.Statement());
        reader->Open();
        TTableCreateHelper helper;
        // Column types come from the open query's result and are mapped for the target's kind of
        // database.
        helper.MapQueryFields(*reader, FTargetFactory.GetDBKind());
        info = preparation.PrepareFromFields(helper, schema, query.GetItemName());
    }
    const auto creator = preparation.NewCreator();
    TCreateTableDlg dialog(FPage.window());
    dialog.SetCreator(*creator);
    dialog.SetDictionary(preparation.Dictionary());
    dialog.ShowTableInfo(*info);
    // A cancelled dialog changes nothing on the page.
    if (!dialog.ShowModal())
        return;
    // The new table is listed, chosen by the name the dialog used, and then handled as if the user
    // had chosen it.
    LoadTables();
    SelectTable(ToQString(dialog.GetTableName()));
    TableChanged();
}

void TTableDestController::ViewResult(QWidget& owner)
{
    // Uses the schema and table held in the model, not the current text of the boxes.
    ShowTableResult(FTargetFactory, FDest.Schema(), FDest.Table(), owner);
}

void TTableDestController::UpdateModel()
{
    FDest.SetSchema(ToStdString(FPage.cbbDestSchema->currentText()));
    // Trimmed so that blanks around the name do not reach the model.
    FDest.SetTable(Trim(ToStdString(FPage.cbbDestTable->currentText())));
    FDest.SetImportMode(ToStdString(FPage.cbbLoadType->currentText()));
    FDest.SetUpdateKey(ToStdString(FPage.cbbUpdateKey->currentText()));
}

void TTableDestController::UpdateView()
{
    // Schema and load type are set with their signals blocked, so restoring the saved options runs
    // no handler and writes nothing back.
    const QSignalBlocker schemaBlocker(FPage.cbbDestSchema);
    const QSignalBlocker loadTypeBlocker(FPage.cbbLoadType);
    FPage.cbbDestSchema->setCurrentText(ToQString(FDest.Schema()));
    LoadTables();
    SelectTable(ToQString(FDest.Table()));
    FPage.cbbLoadType->setCurrentText(ToQString(FDest.ImportMode()));
    ShowUpdateKey();
    LoadUpdateKeys();
    // Blocked only here, after LoadUpdateKeys has refilled the list under its own blocker.
    const QSignalBlocker keyBlocker(FPage.cbbUpdateKey);
    FPage.cbbUpdateKey->setCurrentIndex(FPage.cbbUpdateKey->findText(ToQString(FDest.UpdateKey())));
}

bool TTableDestController::ValidateView()
{
    // Checks run in page order and the first missing value is refused: the table, then the load
    // type, then a key when the load type needs one.
    if (Trim(ToStdString(FPage.cbbDestTable->currentText())).empty())
        return Refuse(FPage.cbbDestTable, "select table name");
    const std::string loadType = Trim(ToStdString(FPage.cbbLoadType->currentText()));
    if (loadType.empty())
        return Refuse(FPage.cbbLoadType, "select load type");
    if (TDestTableOptions::UsesUpdateKey(loadType) && FPage.cbbUpdateKey->currentText().isEmpty())
        return Refuse(FPage.cbbUpdateKey, "select update key");
    return true;
}
