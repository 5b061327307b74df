/*
 * Shows sample rows in a read-only QTableView over its own QStandardItemModel. Fill clears the
 * model, sets one header per name, appends each row as text items and fits the columns; Header and
 * Cell give an empty string where no item exists.
 */
#include "ui/wizard/USampleGrid.h"

#include "ui/common/UQueryTableModel.h"

#include <QHeaderView>
#include <QStandardItemModel>

TSampleGrid::TSampleGrid(QWidget* parent) : QTableView(parent), FModel(new QStandardItemModel(this))
{
    setModel(FModel);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
}

void TSampleGrid::Fill(const TStringList& headers, const TSampleRows& rows)
{
    // clear() also drops the header items and sets the row and column counts to zero, so a refill
    // keeps no old columns.
    Clear();
    FModel->setColumnCount(headers.Count());
    for (int c = 0; c < headers.Count(); ++c)
        SetHeader(c, headers[c]);
    for (const auto& row : rows) {
        // A row longer than the headers widens the model, since appendRow adds columns as needed;
        // a shorter row leaves empty cells.
        QList<QStandardItem*> items;
        for (const auto& value : row)
            items.append(new QStandardItem(QString::fromStdString(value)));
        FModel->appendRow(items);
    }
    TQueryTableModel::FitColumns(*this);
}

void TSampleGrid::Clear()
{
    FModel->clear();
}

void TSampleGrid::SetHeader(int column, const std::string& text)
{
    FModel->setHorizontalHeaderItem(column, new QStandardItem(QString::fromStdString(text)));
}

std::string TSampleGrid::Header(int column) const
{
    const QStandardItem* item = FModel->horizontalHeaderItem(column);
    return item ? item->text().toStdString() : std::string();
}

std::string TSampleGrid::Cell(int row, int column) const
{
    const QStandardItem* item = FModel->item(row, column);
    return item ? item->text().toStdString() : std::string();
}

int TSampleGrid::Rows() const
{
    return FModel->rowCount();
}

int TSampleGrid::Columns() const
{
    return FModel->columnCount();
}
