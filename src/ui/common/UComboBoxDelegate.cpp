/*
 * Gives a grid cell a combo box editor filled from the item list, selects the cell's text in it,
 * and writes the box's current text back under the edit role.
 */
#include "ui/common/UComboBoxDelegate.h"

#include <QComboBox>

TComboBoxDelegate::TComboBoxDelegate(bool editable, QObject* parent) : QStyledItemDelegate(parent), FEditable(editable)
{
}

QWidget* TComboBoxDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& /*option*/,
                                         const QModelIndex& /*index*/) const
{
    auto* box = new QComboBox(parent);
    box->setEditable(FEditable);
    box->addItems(FItems);
    return box;
}

void TComboBoxDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* box = static_cast<QComboBox*>(editor);
    const QString text = index.data(Qt::EditRole).toString();
    const int at = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // An exact, case-sensitive match is selected. Otherwise an editable box shows the cell's own
    // text, and a fixed box keeps its current item, which is what gets written back on commit.
    if (at >= 0)
        box->setCurrentIndex(at);
    else if (FEditable)
        box->setEditText(text);
}

void TComboBoxDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    model->setData(index, static_cast<QComboBox*>(editor)->currentText(), Qt::EditRole);
}
