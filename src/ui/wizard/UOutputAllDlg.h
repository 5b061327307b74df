#pragma once

#include "ui/wizard/ULabelProgressView.h"
#include "ui/wizard/UOutputDlg.h"

class QAbstractItemModel;
class QTableView;

// The run page of a many-table transfer: beside the current table's
// progress, either a second bar that counts the tables done or, for a
// schema transfer, the grid of tables with each one's outcome and rows.
class TOutputAllDlg : public TOutputDlg {
    Q_OBJECT
public:
    explicit TOutputAllDlg(QWidget* parent = nullptr);

    // The grid of tables over `items` (borrowed) in place of the second
    // bar; the columns in `hidden` are not shown.
    void ShowItems(QAbstractItemModel& items, const QList<int>& hidden);

    QLabel* lblBatchNotify;
    QProgressBar* pbBatch;
    QLabel* lblBatchPercent;
    QLabel* lblBatchMessage;
    QTableView* grdTables;
    // The second bar and its labels as the batch output draws them.
    TLabelProgressView BatchView;
};
