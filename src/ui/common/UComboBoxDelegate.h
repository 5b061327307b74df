#pragma once

#include <QStringList>
#include <QStyledItemDelegate>

// Edits a grid cell with a combo box of choices. An editable one also takes
// a text of the user's own (a type with another length, say).
class TComboBoxDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    TComboBoxDelegate(bool editable, QObject* parent = nullptr);

    void SetItems(QStringList items) { FItems = std::move(items); }
    const QStringList& Items() const { return FItems; }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    bool FEditable;
    QStringList FItems;
};
