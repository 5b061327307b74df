#pragma once

#include <QStyledItemDelegate>

// A grid column whose cells show their text with a "..." button at the
// right; a click on the button reports the cell.
class TButtonColumnDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Where the button of a cell lies.
    static QRect ButtonRect(const QRect& cell);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

signals:
    void ButtonClicked(const QModelIndex& index);
};
