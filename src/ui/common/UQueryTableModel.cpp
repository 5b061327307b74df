/*
 * Exposes an open query as a Qt table model whose rows are read as text in blocks on demand.
 * SetQuery resets the headers and large-column flags and reads the first block; the grid then
 * calls canFetchMore and fetchMore as it scrolls, and FetchAll reads the rest. A failed read sets
 * FFailed, which stops every later read until the next SetQuery.
 */
#include "ui/common/UQueryTableModel.h"

#include "dac/UConnection.h"
#include "dac/UQuery.h"
#include "db/UDBHelper.h"
#include "ui/common/USlotGuard.h"

#include <QString>
#include <QTableView>

namespace {

QString CellText(const TField& field)
{
    // Byte fields become hexadecimal text and every other type goes through FieldToText, so each
    // cell is stored as one string.
    const std::string text = IsBytesType(field.DataType()) ? field.AsHex() : FieldToText(field);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

TQueryTableModel::TQueryTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void TQueryTableModel::SetQuery(TQuery* query)
{
    // Resetting before clearing makes attached views drop every old index at once, and clearing
    // FFailed lets a new query read again.
    beginResetModel();
    FQuery = query;
    FFailed = false;
    FHeaders.clear();
    FLargeColumns.clear();
    FRows.clear();
    if (FQuery)
        for (int i = 0; i < FQuery->FieldCount(); ++i) {
            const TField& field = FQuery->Fields(i);
            FHeaders << QString::fromStdString(field.FieldName());
            FLargeColumns << (IsTextLargeObjectType(field.DataType()) || IsBytesType(field.DataType()));
        }
    endResetModel();
    // After the reset ends, the first block is read through fetchMore, so it is announced as an
    // insertion, and a read error is reported by GuardedCall rather than thrown from SetQuery.
    if (canFetchMore(QModelIndex()))
        fetchMore(QModelIndex());
}

int TQueryTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(FRows.size());
}

int TQueryTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(FHeaders.size());
}

QVariant TQueryTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const QString& text = FRows[index.row()][index.column()];
    if (role == FullTextRole)
        return text;
    if (role != Qt::DisplayRole)
        return {};
    // A 5000-character value shows its first 4000 characters followed by "...".
    return text.size() > MaxCellChars ? text.left(MaxCellChars) + "..." : text;
}

QVariant TQueryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < FHeaders.size())
        return FHeaders[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool TQueryTableModel::canFetchMore(const QModelIndex& parent) const
{
    // While a statement of another window runs on the connection, scrolling
    // waits for it rather than fail.
    return !parent.isValid() && FQuery && !FFailed && FQuery->Active() && !FQuery->Eof() &&
           !FQuery->Connection().Busy();
}

void TQueryTableModel::fetchMore(const QModelIndex& parent)
{
    // The grid calls this outside any slot of ours.
    if (canFetchMore(parent))
        GuardedCall([this] { ReadBlock(); });
}

void TQueryTableModel::FetchAll()
{
    // Not guarded: a read error leaves this loop by its exception and reaches the caller.
    while (canFetchMore(QModelIndex()))
        ReadBlock();
}

void TQueryTableModel::ReadBlock()
{
    QList<QStringList> block;
    const auto append = [&] {
        if (block.isEmpty())
            return;
        const int first = static_cast<int>(FRows.size());
        // One insertion per block: 50 rows read after 100 existing ones are announced as rows 100
        // to 149.
        beginInsertRows(QModelIndex(), first, first + static_cast<int>(block.size()) - 1);
        FRows << block;
        endInsertRows();
    };
    try {
        // The current row is the next one to show: Open and Next leave it there.
        for (int n = 0; n < BlockRows && !FQuery->Eof(); ++n) {
            QStringList row;
            for (int i = 0; i < FQuery->FieldCount(); ++i)
                row << CellText(FQuery->Fields(i));
            block << row;
            FQuery->Next();
        }
    } catch (...) {
        // The rows read before the error stay; no further reads.
        FFailed = true;
        // Rows read before the failure are still inserted before the error is rethrown to the
        // guard or to FetchAll's caller.
        append();
        throw;
    }
    append();
}

std::unique_ptr<TQuery> TQueryTableModel::NewStreamingQuery(TConnection& connection, const std::string& sql)
{
    auto query = std::make_unique<TQuery>(connection);
    // The query is set not to fetch the whole result, to read forward only, and to fetch BlockRows
    // rows at a time to match the model's blocks.
    query->SpecificOptions.SetValue("FetchAll", "False");
    query->UniDirectional = true;
    query->FetchRows = BlockRows;
    query->SetSQL(sql);
    return query;
}

void TQueryTableModel::FitColumns(QTableView& grid)
{
    grid.resizeColumnsToContents();
    // resizeColumnsToContents can make a column very wide; each column wider than MaxColumnWidth
    // is cut back to it.
    for (int column = 0; column < grid.model()->columnCount(); ++column)
        if (grid.columnWidth(column) > MaxColumnWidth)
            grid.setColumnWidth(column, MaxColumnWidth);
}
