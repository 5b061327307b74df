/*
 * Draws each cell's text in the space left of a "..." push button at its right edge. A mouse
 * release inside the button emits ButtonClicked and is consumed.
 */
#include "ui/wizard/UButtonColumnDelegate.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

QRect TButtonColumnDelegate::ButtonRect(const QRect& cell)
{
    // The button is 24 pixels wide, or the whole cell if narrower, and inset one pixel top and
    // bottom. For a cell from x 0 to 99 it spans 76 to 99.
    const int width = qMin(24, cell.width());
    return {cell.right() - width + 1, cell.top() + 1, width, cell.height() - 2};
}

void TButtonColumnDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem text = option;
    // The text ends one pixel before the button, so the two never overlap.
    text.rect.setRight(ButtonRect(option.rect).left() - 1);
    QStyledItemDelegate::paint(painter, text, index);
    QStyleOptionButton button;
    button.rect = ButtonRect(option.rect);
    button.text = QStringLiteral("...");
    button.state = QStyle::State_Enabled | QStyle::State_Raised;
    const QWidget* widget = option.widget;
    (widget ? widget->style() : QApplication::style())->drawControl(QStyle::CE_PushButton, &button, painter, widget);
}

bool TButtonColumnDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                        const QModelIndex& index)
{
    // Only a release inside the button is taken; every other event goes to the base class, so
    // ordinary editing still works.
    if (event->type() == QEvent::MouseButtonRelease &&
        ButtonRect(option.rect).contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
        emit ButtonClicked(index);
        return true;
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}
