/*
 * Builds the destination schema page and converts the import type between its radio buttons and a
 * caption. The three buttons are grouped in ConvertTypes with ids 0, 1 and 2 in caption order, and
 * the group's checked button is what ImportType reports.
 */
#include "ui/wizard/USelectDestDBSchemaDlg.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

TSelectDestDBSchemaDlg::TSelectDestDBSchemaDlg(QWidget* parent)
    : QWidget(parent), lblDestSchema(new QLabel("Schema", this)), cbbDestSchema(new QComboBox(this)),
      grdTableList(new QListWidget(this)), rgConvertType(new QGroupBox("Import Type", this)),
      ConvertTypes(new QButtonGroup(this))
{
    setObjectName("TSelectDestDBSchemaDlg");
    lblDestSchema->setObjectName("lblDestSchema");
    lblDestSchema->setBuddy(cbbDestSchema);
    cbbDestSchema->setObjectName("cbbDestSchema");
    cbbDestSchema->setMinimumContentsLength(30);
    grdTableList->setObjectName("grdTableList");
    grdTableList->setAccessibleName("Target tables");
    // The table list only shows names; nothing in it can be selected.
    grdTableList->setSelectionMode(QAbstractItemView::NoSelection);
    rgConvertType->setObjectName("rgConvertType");
    auto* types = new QHBoxLayout(rgConvertType);
    int id = 0;
    for (const char* caption : {"Replace", "Append", "Struct Only"}) {
        auto* button = new QRadioButton(caption, rgConvertType);
        ConvertTypes->addButton(button, id++);
        types->addWidget(button);
    }
    types->addStretch();
    // With "Replace" checked from the start, ImportType gives a caption even before any
    // SetImportType.
    ConvertTypes->button(0)->setChecked(true);

    auto* lblTables = new QLabel("Table", this);
    lblTables->setBuddy(grdTableList);
    auto* top = new QGridLayout;
    top->addWidget(lblDestSchema, 0, 0);
    top->addWidget(cbbDestSchema, 0, 1);
    top->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(lblTables);
    layout->addWidget(grdTableList, 1);
    layout->addWidget(rgConvertType);
    setTabOrder(cbbDestSchema, grdTableList);
}

QString TSelectDestDBSchemaDlg::ImportType() const
{
    const QAbstractButton* chosen = ConvertTypes->checkedButton();
    // An empty string when no button is checked.
    return chosen ? chosen->text() : QString();
}

bool TSelectDestDBSchemaDlg::SetImportType(const QString& caption)
{
    // Captions match regardless of letter case, so "append" checks "Append"; an unknown caption
    // returns false and leaves the current button checked.
    for (QAbstractButton* button : ConvertTypes->buttons())
        if (button->text().compare(caption, Qt::CaseInsensitive) == 0) {
            button->setChecked(true);
            return true;
        }
    return false;
}
