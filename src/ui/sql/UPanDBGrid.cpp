/*
 * A read-only table over a query model. Clicks on a header, on the corner or on a cell set FMode,
 * and the Copy action reads FMode through CopyText. Model signals resize the record-number header
 * as rows arrive or the result is replaced. A click on a large cell also opens a viewer.
 */
#include "ui/sql/UPanDBGrid.h"

#include "ui/common/UQueryTableModel.h"
#include "ui/common/USlotGuard.h"
#include "ui/common/UTextViewDlg.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>

#include <algorithm>

namespace {

// Width in pixels below which the record-number header never shrinks.
constexpr int IndicatorMinWidth = 30;

} // namespace

TPanDBGrid::TPanDBGrid(QWidget* parent) : QTableView(parent), FModel(new TQueryTableModel(this))
{
    setObjectName("SqlGrid");
    setAccessibleName("Result grid");
    setModel(FModel);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    verticalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FitIndicator();
    connect(FModel, &QAbstractItemModel::rowsInserted, this, Guarded([this] { FitIndicator(); }));
    connect(FModel, &QAbstractItemModel::modelReset, this, Guarded([this] {
                // A new result starts again in Cell mode, so an earlier column or row choice does
                // not carry over.
                FMode = TSelectionMode::Cell;
                FitIndicator();
            }));
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int) { GuardedCall([this] { FMode = TSelectionMode::Column; }); });
    connect(verticalHeader(), &QHeaderView::sectionClicked, this,
            [this](int) { GuardedCall([this] { FMode = TSelectionMode::Row; }); });
    // The first button child found is taken as the top-left corner; if there is none, Grid mode
    // cannot be chosen by a click.
    if (auto* corner = findChild<QAbstractButton*>())
        connect(corner, &QAbstractButton::clicked, this, Guarded([this] { FMode = TSelectionMode::Grid; }));
    // A cell click returns to Cell mode, so a click inside a column after a header click copies
    // just that cell.
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        GuardedCall([&] {
            FMode = TSelectionMode::Cell;
            ShowCellValue(index);
        });
    });

    auto* copy = new QAction("Copy", this);
    copy->setObjectName("actCopyFromGrid");
    copy->setToolTip("Copy From Grid");
    copy->setShortcut(QKeySequence::Copy);
    // The shortcut fires only while the grid itself has the focus.
    copy->setShortcutContext(Qt::WidgetShortcut);
    connect(copy, &QAction::triggered, this, Guarded([this] { CopyToClipboard(); }));
    addAction(copy);
    // A right-click shows the grid's actions, which here is only Copy.
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

void TPanDBGrid::FitIndicator()
{
    // As many digits as the largest record number shown, each a font size wide.
    const int digits = static_cast<int>(QString::number(FModel->rowCount()).size());
    // Qt returns -1 for whichever of point and pixel size is not set, so max picks the set one.
    // Example: a 9-point font with 1234 rows gives 4 * 9 + 11 = 47 pixels, and 5 rows give 20,
    // raised to 30.
    const int fontSize = std::max(font().pointSize(), font().pixelSize());
    verticalHeader()->setFixedWidth(std::max(IndicatorMinWidth, digits * fontSize + 11));
}

QString TPanDBGrid::Value(int row, int column) const
{
    return FModel->data(FModel->index(row, column), TQueryTableModel::FullTextRole).toString();
}

QString TPanDBGrid::CopyText()
{
    const QModelIndex current = currentIndex();
    const int columns = FModel->columnCount();
    const auto recordLine = [&](int row) {
        QStringList values;
        for (int column = 0; column < columns; ++column)
            values << Value(row, column);
        return values.join('\t');
    };
    switch (FMode) {
    case TSelectionMode::Cell:
        return current.isValid() ? Value(current.row(), current.column()) : QString();
    case TSelectionMode::Row:
        return current.isValid() ? recordLine(current.row()) : QString();
    case TSelectionMode::Column: {
        if (!current.isValid())
            return {};
        // The rowCount used in the loop counts only rows already fetched, so the fetch has to come
        // first.
        FModel->FetchAll();
        QStringList lines{FModel->headerData(current.column(), Qt::Horizontal).toString()};
        for (int row = 0; row < FModel->rowCount(); ++row)
            lines << Value(row, current.column());
        return lines.join('\n');
    }
    case TSelectionMode::Grid: {
        FModel->FetchAll();
        QStringList titles;
        for (int column = 0; column < columns; ++column)
            titles << FModel->headerData(column, Qt::Horizontal).toString();
        QStringList lines{titles.join('\t')};
        for (int row = 0; row < FModel->rowCount(); ++row)
            lines << recordLine(row);
        return lines.join('\n');
    }
    }
    // Reached only for a value outside the four modes.
    return {};
}

void TPanDBGrid::CopyToClipboard()
{
    QApplication::clipboard()->setText(CopyText());
}

bool TPanDBGrid::ShowCellValue(const QModelIndex& index)
{
    if (!index.isValid() || !FModel->IsLargeColumn(index.column()))
        return false;
    auto* viewer = new TTextViewDlg("Text", Value(index.row(), index.column()), this);
    viewer->setObjectName("TTextViewerForm");
    // The viewer deletes itself when closed, so the grid keeps no pointer to it.
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    // Window-modal without a nested event loop.
    viewer->open();
    return true;
}
