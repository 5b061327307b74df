/*
 * Fills the schema and table combo boxes from the source dictionary and tells the page when the
 * user changes either one or "Show Views". The lists are built before any event is registered, so
 * the initial fill sends no notification.
 */
#include "ui/wizard/UTableSourceView.h"

#include "db/UDBDictionary.h"
#include "ui/common/UQtText.h"
#include "ui/wizard/UTableSourceUIPackage.h"

#include <QCheckBox>
#include <QComboBox>

TTableSourceView::TTableSourceView(TTableSourceUIPackage& package, TDBDictionary& dictionary)
    : FPackage(package), FDictionary(dictionary)
{
    QComboBox* schemas = FPackage.Schema.cbbSourceSchema;
    schemas->addItems(ToQStringList(FDictionary.GetSchemas()));
    schemas->setCurrentText(ToQString(FDictionary.GetDefaultSchema()));
    LoadTables();
    // No table is selected at the start, so Validate asks for one instead of taking the first.
    FPackage.Table.cbbSourceTable->setCurrentIndex(-1);
    // Changing the schema or "Show Views" rebuilds the table list and reports the change as coming
    // from the schema box.
    auto listChanged = [this, schemas] {
        LoadTables();
        NotifyChanged(schemas);
    };
    RegisterEvent(schemas, &QComboBox::currentIndexChanged, "OnChange", listChanged);
    RegisterEvent(FPackage.Schema.chkShowViews, &QCheckBox::toggled, "OnClick", listChanged);
    RegisterEvent(FPackage.Table.cbbSourceTable, &QComboBox::currentIndexChanged, "OnChange",
                  [this] { NotifyChanged(FPackage.Table.cbbSourceTable); });
}

void TTableSourceView::LoadTables()
{
    QComboBox* tables = FPackage.Table.cbbSourceTable;
    // Clearing and refilling the box changes its current index, so a TSuspension is held across
    // the rebuild.
    const TSuspension suspended(this);
    const QString chosen = tables->currentText();
    const std::string schema = Schema();
    tables->clear();
    // An empty schema leaves the table list empty.
    if (!schema.empty()) {
        tables->addItems(ToQStringList(FDictionary.GetTables(schema)));
        if (ShowViews())
            tables->addItems(ToQStringList(FDictionary.GetViews(schema)));
    }
    // findText gives -1 when the former table is gone, which clears the selection.
    tables->setCurrentIndex(tables->findText(chosen));
}

std::string TTableSourceView::Schema() const
{
    return ToStdString(FPackage.Schema.cbbSourceSchema->currentText());
}

bool TTableSourceView::SelectSchema(const std::string& schema)
{
    const int index = FPackage.Schema.cbbSourceSchema->findText(ToQString(schema));
    FPackage.Schema.cbbSourceSchema->setCurrentIndex(index);
    return index >= 0;
}

bool TTableSourceView::ShowViews() const
{
    return FPackage.Schema.chkShowViews->isChecked();
}

void TTableSourceView::SetShowViews(bool show)
{
    FPackage.Schema.chkShowViews->setChecked(show);
}

std::string TTableSourceView::Table() const
{
    return ToStdString(FPackage.Table.cbbSourceTable->currentText());
}

bool TTableSourceView::SelectTable(const std::string& table)
{
    const int index = FPackage.Table.cbbSourceTable->findText(ToQString(table));
    FPackage.Table.cbbSourceTable->setCurrentIndex(index);
    return index >= 0;
}

bool TTableSourceView::Validate()
{
    const QComboBox* schemas = FPackage.Schema.cbbSourceSchema;
    // A schema is required only when the list has entries; with an empty list the check passes.
    if (schemas->count() > 0 && schemas->currentIndex() < 0)
        return Refuse(FPackage.Schema.cbbSourceSchema, "choice or input schema name");
    if (Table().empty())
        return Refuse(FPackage.Table.cbbSourceTable, "choice or input table name");
    return true;
}
