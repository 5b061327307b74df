/*
 * Keeps a grid's cells as one string list per row, sized to the header count when each row is
 * inserted. Check columns hold flag texts and are served only through the check-state role; the
 * other columns use the display and edit roles, and setData accepts each kind only in its own
 * role. Rows are inserted and removed between begin and end notifications so that attached views
 * stay in step. Text, SetText, Checked and SetChecked give code access, and the setters go through
 * setData so views hear of changes.
 */
#include "ui/common/UEditGridModel.h"

#include "ui/common/UQtText.h"

namespace {

// The flag texts a check cell holds; any other text reads as unchecked.
const QString CheckedText = "-1";
const QString UncheckedText = "0";

} // namespace

TEditGridModel::TEditGridModel(QStringList headers, QSet<int> checkColumns, QObject* parent)
    : QAbstractTableModel(parent), FHeaders(std::move(headers)), FCheckColumns(std::move(checkColumns))
{
}

int TEditGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(FRows.size());
}

int TEditGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(FHeaders.size());
}

QVariant TEditGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const QString& cell = FRows[index.row()][index.column()];
    // A check column returns nothing for display, so its text never appears beside the box.
    if (IsCheckColumn(index.column()))
        return role == Qt::CheckStateRole
                   ? QVariant(static_cast<int>(cell == CheckedText ? Qt::Checked : Qt::Unchecked))
                   : QVariant();
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return cell;
    return {};
}

bool TEditGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid())
        return false;
    QString text;
    if (IsCheckColumn(index.column()) && role == Qt::CheckStateRole)
        text = static_cast<Qt::CheckState>(value.toInt()) == Qt::Checked ? CheckedText : UncheckedText;
    else if (!IsCheckColumn(index.column()) && role == Qt::EditRole)
        text = value.toString();
    else
        return false;
    QString& cell = FRows[index.row()][index.column()];
    // An unchanged value still counts as success but emits no dataChanged.
    if (cell == text)
        return true;
    cell = text;
    emit dataChanged(index, index, {role});
    return true;
}

Qt::ItemFlags TEditGridModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Read-only grids and columns lose both editing and checking, while keeping the base flags.
    if (!index.isValid() || FReadOnly || FReadOnlyColumns.contains(index.column()))
        return f;
    return f | (IsCheckColumn(index.column()) ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable);
}

QVariant TEditGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < FHeaders.size())
        return FHeaders[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

void TEditGridModel::Clear()
{
    beginResetModel();
    FRows.clear();
    endResetModel();
}

int TEditGridModel::InsertRow(int row)
{
    // With 3 rows, InsertRow(-1) or InsertRow(5) appends at 3, and InsertRow(1) puts the new row
    // at 1.
    const int at = row < 0 || row > FRows.size() ? static_cast<int>(FRows.size()) : row;
    QStringList cells;
    for (int c = 0; c < FHeaders.size(); ++c)
        cells << (IsCheckColumn(c) ? UncheckedText : QString());
    beginInsertRows(QModelIndex(), at, at);
    FRows.insert(at, cells);
    endInsertRows();
    return at;
}

void TEditGridModel::RemoveRow(int row)
{
    // Out-of-range rows are ignored.
    if (row < 0 || row >= FRows.size())
        return;
    beginRemoveRows(QModelIndex(), row, row);
    FRows.removeAt(row);
    endRemoveRows();
}

std::string TEditGridModel::Text(int row, int column) const
{
    // Reads the cell directly, bypassing roles, so on a check column it returns the flag text.
    return ToStdString(FRows.at(row).at(column));
}

void TEditGridModel::SetText(int row, int column, const std::string& text)
{
    // Goes through setData, so on a check column this is refused and leaves the cell as it is.
    setData(index(row, column), ToQString(text), Qt::EditRole);
}

bool TEditGridModel::Checked(int row, int column) const
{
    return FRows.at(row).at(column) == CheckedText;
}

void TEditGridModel::SetChecked(int row, int column, bool checked)
{
    // On a column that is not a check column, setData refuses this role, so the call does nothing.
    setData(index(row, column), static_cast<int>(checked ? Qt::Checked : Qt::Unchecked), Qt::CheckStateRole);
}
