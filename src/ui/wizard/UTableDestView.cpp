/*
 * Drives the target table controls against the target's dictionary, the source of the schemas,
 * tables and key candidates. The source factory only describes the source when a new table is made
 * from it. Most list reloads and selections run under a TSuspension of the view. The registered
 * handlers reload the lists that depend on a choice and notify the owner. The schema decides the
 * tables, the table decides the update keys, and the load type decides whether the key row shows.
 */
#include "ui/wizard/UTableDestView.h"

#include "app/UStartUp.h"
#include "dac/UQuery.h"
#include "db/UDBDictionary.h"
#include "db/UDBObjectFactory.h"
#include "db/UDestTableCreator.h"
#include "db/UTableCreateHelper.h"
#include "db/UTableCreator.h"
#include "model/UDestTableOptions.h"
#include "model/UQuerySourceOptions.h"
#include "model/UTableSourceOptions.h"
#include "ui/browser/UCreateTableDlg.h"
#include "ui/common/UQtText.h"
#include "ui/common/UQueryTableModel.h"
#include "ui/wizard/UTableDestUIPackage.h"
#include "util/UStrUtils.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>

TTableDestView::TTableDestView(TTableDestUIPackage& package, TDBObjectFactory& targetFactory,
                               TDBObjectFactory& sourceFactory)
    : FPackage(package), FTargetFactory(targetFactory), FSourceFactory(sourceFactory)
{
    QComboBox* schemas = FPackage.Schema.cbbDestSchema;
    schemas->addItems(ToQStringList(Dictionary().GetSchemas()));
    // The default schema is set before the first table load, so the list starts with that schema's
    // tables.
    schemas->setCurrentText(ToQString(Dictionary().GetDefaultSchema()));
    LoadTables();
    // No table is chosen at first, so Validate refuses until the user picks one or the table
    // follows the source.
    FPackage.Table.cbbDestTable->setCurrentIndex(-1);

    const TDestTableUIPackage& t = FPackage.Table;
    RegisterEvent(schemas, &QComboBox::currentIndexChanged, "OnChange", [this, schemas] {
        // LoadTables keeps the old table only if the new schema has a table of exactly that name.
        // Otherwise nothing is chosen and the source's name is tried, with letter case ignored.
        LoadTables();
        if (FPackage.Table.cbbDestTable->currentIndex() < 0 && FSource)
            SelectTable(FSource->GetItemName());
        TableChanged(schemas);
    });
    RegisterEvent(t.cbbDestTable, &QComboBox::currentIndexChanged, "OnChange",
                  [this] { TableChanged(FPackage.Table.cbbDestTable); });
    RegisterEvent(t.cbbLoadType, &QComboBox::currentIndexChanged, "OnChange", [this] {
        ShowUpdateKey();
        NotifyChanged(FPackage.Table.cbbLoadType);
    });
    RegisterEvent(t.cbbUpdateKey, &QComboBox::currentIndexChanged, "OnChange",
                  [this] { NotifyChanged(FPackage.Table.cbbUpdateKey); });
    RegisterEvent(t.btnNewTable, &QAbstractButton::clicked, "OnClick", [this] { CreateTable(); });
    // A refresh only reloads the list and keeps the chosen name while it is still present; no
    // change notice is sent.
    RegisterEvent(t.btnRefreshTables, &QAbstractButton::clicked, "OnClick", [this] { LoadTables(); });
}

TDBDictionary& TTableDestView::Dictionary() const
{
    return FTargetFactory.GetDictionary();
}

std::string TTableDestView::Schema() const
{
    return ToStdString(FPackage.Schema.cbbDestSchema->currentText());
}

void TTableDestView::SetSchema(const std::string& schema)
{
    FPackage.Schema.cbbDestSchema->setCurrentText(ToQString(schema));
}

std::string TTableDestView::Table() const
{
    return Trim(ToStdString(FPackage.Table.cbbDestTable->currentText()));
}

bool TTableDestView::SelectTable(const std::string& name)
{
    const TSuspension suspended(this);
    QComboBox* tables = FPackage.Table.cbbDestTable;
    // MatchFixedString compares whole texts and ignores letter case, so "ORDERS" selects "orders".
    const int index = tables->findText(ToQString(name), Qt::MatchFixedString);
    // When the name is missing, the current choice is left unchanged.
    if (index < 0)
        return false;
    tables->setCurrentIndex(index);
    return true;
}

std::string TTableDestView::LoadType() const
{
    return Trim(ToStdString(FPackage.Table.cbbLoadType->currentText()));
}

void TTableDestView::SetLoadType(const std::string& loadType)
{
    FPackage.Table.cbbLoadType->setCurrentText(ToQString(loadType));
    ShowUpdateKey();
}

std::string TTableDestView::UpdateKey() const
{
    return ToStdString(FPackage.Table.cbbUpdateKey->currentText());
}

void TTableDestView::SetUpdateKey(const std::string& key)
{
    QComboBox* keys = FPackage.Table.cbbUpdateKey;
    // findText is exact and case-sensitive here, so an unknown key gives index -1, which clears
    // the selection.
    keys->setCurrentIndex(keys->findText(ToQString(key)));
}

void TTableDestView::LoadTables()
{
    const TSuspension suspended(this);
    QComboBox* tables = FPackage.Table.cbbDestTable;
    // The chosen text survives the reload only if the new list holds exactly that text; otherwise
    // nothing is chosen.
    const QString chosen = tables->currentText();
    tables->clear();
    const std::string schema = Schema();
    // With no schema chosen, the list stays empty.
    if (!schema.empty())
        tables->addItems(ToQStringList(Dictionary().GetTables(schema)));
    tables->setCurrentIndex(tables->findText(chosen));
}

void TTableDestView::LoadUpdateKeys()
{
    const TSuspension suspended(this);
    QComboBox* keys = FPackage.Table.cbbUpdateKey;
    keys->clear();
    const std::string table = Table();
    if (table.empty())
        return;
    const std::string schema = Schema();
    // Unique-key columns come first. Example: unique {ID} and fields {ID, NAME, CITY} give ID,
    // NAME, CITY, with ID listed once.
    TStringList names = Dictionary().GetUniqueColumns(schema, table);
    for (const auto& field : Dictionary().GetFieldNames(schema, table).Items())
        if (names.IndexOf(field) < 0)
            names.Add(field);
    keys->addItems(ToQStringList(names));
    // No key is preselected, so a keyed load type needs the user's choice.
    keys->setCurrentIndex(-1);
}

void TTableDestView::ShowUpdateKey()
{
    const bool keyed = TDestTableOptions::UsesUpdateKey(LoadType());
    FPackage.Table.lblUpdateKey->setVisible(keyed);
    FPackage.Table.cbbUpdateKey->setVisible(keyed);
}

void TTableDestView::TableChanged(QObject* sender)
{
    LoadUpdateKeys();
    NotifyChanged(sender);
}

void TTableDestView::CreateTable()
{
    // Without a source there is nothing to describe the new table from.
    if (!FSource)
        return;
    TDestTableCreator preparation(FTargetFactory);
    preparation.DefaultFieldType = ConfiguredRunSettings().DefaultFieldType;
    const std::string schema = Schema();
    std::unique_ptr<TTableInfo> info;
    if (const auto* table = dynamic_cast<const TTableSourceOptions*>(FSource)) {
        // For a table source, the definition is read through the source dictionary, and the new
        // table keeps the source table's name in the chosen target schema.
        info = preparation.PrepareFromTable(
            [this](const std::string& s, const std::string& t) {
                return FSourceFactory.GetDictionary().GetTableInfo(s, t);
            },
            FSourceFactory.GetDBKind(), table->SchemaName(), table->TableName(), schema, table->TableName());
    } else {
        const auto& query = dynamic_cast<const TQuerySourceOptions&>(*FSource);
        // Only the result's description is needed: the streaming query
        // reads one block, not the whole result.
        const auto reader = TQueryTableModel::NewStreamingQuery(FSourceFactory.GetConnection(), query.Statement());
        reader->Open();
        TTableCreateHelper helper;
        helper.DefaultFieldType = preparation.DefaultFieldType;
        // Field types are mapped for the target's database kind, and the table is named after the
        // query's item name.
        helper.MapQueryFields(*reader, FTargetFactory.GetDBKind());
        info = preparation.PrepareFromFields(helper, schema, query.GetItemName());
    }
    // Declared before the dialog, so it is destroyed after the dialog.
    const auto creator = preparation.NewCreator();
    TCreateTableDlg dialog(FPackage.Table.cbbDestTable->window());
    dialog.SetCreator(*creator);
    dialog.SetDictionary(preparation.Dictionary());
    dialog.ShowTableInfo(*info);
    // A cancelled dialog changes nothing.
    if (!dialog.ShowModal())
        return;
    LoadTables();
    SelectTable(dialog.GetTableName());
    // The new table is chosen and its keys are loaded, and the owner is told with the button as
    // sender.
    TableChanged(FPackage.Table.btnNewTable);
}

bool TTableDestView::Validate()
{
    // Checked in page order: table, then load type, then the key, but only when the load type uses
    // one.
    if (Table().empty())
        return Refuse(FPackage.Table.cbbDestTable, "select table name");
    const std::string loadType = LoadType();
    if (loadType.empty())
        return Refuse(FPackage.Table.cbbLoadType, "select load type");
    if (TDestTableOptions::UsesUpdateKey(loadType) && UpdateKey().empty())
        return Refuse(FPackage.Table.cbbUpdateKey, "select update key");
    return true;
}
