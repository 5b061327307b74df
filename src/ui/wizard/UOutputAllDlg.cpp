/*
 * Extends the run page with a second progress group (notify label, bar, percent, message) and a
 * tables grid, inserted below the base page's message label. BatchView wraps the second group for
 * a progress batch outputer. ShowItems swaps that group for the grid, so only one of the two is
 * ever shown; the grid starts hidden.
 */
#include "ui/wizard/UOutputAllDlg.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QTableView>
#include <QVBoxLayout>

#include <initializer_list>

// BatchView is declared after the widgets, so it is initialized after them and binds to widgets
// that already exist.
TOutputAllDlg::TOutputAllDlg(QWidget* parent)
    : TOutputDlg(parent), lblBatchNotify(new QLabel(this)), pbBatch(new QProgressBar(this)),
      lblBatchPercent(new QLabel(this)), lblBatchMessage(new QLabel(this)), grdTables(new QTableView(this)),
      BatchView(*pbBatch, *lblBatchNotify, *lblBatchPercent, *lblBatchMessage)
{
    setObjectName("TOutputAllDlg");
    lblBatchNotify->setObjectName("lblBatchNotify");
    lblBatchNotify->setWordWrap(true);
    pbBatch->setObjectName("pbBatch");
    pbBatch->setAccessibleName("Tables progress");
    pbBatch->setTextVisible(false);
    lblBatchPercent->setObjectName("lblBatchPercent");
    lblBatchMessage->setObjectName("lblBatchMessage");
    lblBatchMessage->setStyleSheet("color: blue");
    lblBatchMessage->setWordWrap(true);
    grdTables->setObjectName("grdTables");
    grdTables->setAccessibleName("Tables");
    // The run page only displays the shared model; edits happen on the map page.
    grdTables->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdTables->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The page is as wide as the wizard: the shown columns share it.
    grdTables->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Hidden until ShowItems gives it a model.
    grdTables->hide();

    auto* bar = new QHBoxLayout;
    bar->addWidget(pbBatch, 1);
    bar->addWidget(lblBatchPercent);
    // Below the current table's progress, above the output.
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    // The base layout holds lblNotify at 0, its bar at 1, lblMessage at 2, the output group at 3
    // and the buttons at 4. So the new items go to 3 through 6, and the output group moves to 7.
    int at = layout->indexOf(lblMessage) + 1;
    layout->insertWidget(at++, lblBatchNotify);
    layout->insertLayout(at++, bar);
    layout->insertWidget(at++, lblBatchMessage);
    layout->insertWidget(at, grdTables, 1);
}

void TOutputAllDlg::ShowItems(QAbstractItemModel& items, const QList<int>& hidden)
{
    grdTables->setModel(&items);
    // Columns are only hidden here; columns not listed keep their current visibility.
    for (int column : hidden)
        grdTables->setColumnHidden(column, true);
    // The second progress group is hidden in favour of the grid.
    for (QWidget* w : std::initializer_list<QWidget*>{lblBatchNotify, pbBatch, lblBatchPercent, lblBatchMessage})
        w->hide();
    grdTables->show();
}
