/*
 * An edit-grid model for the schema table map with six fixed columns, four of which are set
 * read-only. It colours the result text, gives the Fields cell an icon and a tooltip, and keeps
 * the destination choices in the combo delegate's item list.
 */
#include "ui/wizard/UItemMapGridModel.h"

#include "engine/UGridBatchOutputer.h"
#include "ui/common/UComboBoxDelegate.h"
#include "ui/common/UQtText.h"

#include <QApplication>
#include <QColor>
#include <QStyle>

TItemMapGridModel::TItemMapGridModel(TComboBoxDelegate& destChoices, QObject* parent)
    : TEditGridModel({"Include", "Source Item", "Destination Item", "Fields", "Result", "Rows"}, {colInclude}, parent),
      FDestChoices(destChoices)
{
    for (int column : {colSource, colFields, colResult, colRows})
        SetReadOnlyColumn(column);
}

QVariant TItemMapGridModel::data(const QModelIndex& index, int role) const
{
    // The result text itself chooses the colour, through the batch outputer's status colours.
    if (index.isValid() && index.column() == colResult && role == Qt::ForegroundRole) {
        const auto colour = TGridBatchOutputer::StatusColour(Text(index.row(), colResult));
        return QColor(colour.R, colour.G, colour.B);
    }
    if (index.isValid() && index.column() == colFields && role == Qt::DecorationRole)
        return QApplication::style()->standardIcon(QStyle::SP_FileDialogDetailedView);
    if (index.isValid() && index.column() == colFields && role == Qt::ToolTipRole)
        return QStringLiteral("Map Fields");
    return TEditGridModel::data(index, role);
}

bool TItemMapGridModel::HasChoice(int column, const std::string& text) const
{
    // Only the destination column has choices; for any other column the answer is false.
    return column == colDest && FDestChoices.Items().contains(ToQString(text));
}

void TItemMapGridModel::AddChoice(int column, const std::string& text)
{
    // Texts offered for any other column are ignored.
    if (column != colDest)
        return;
    QStringList items = FDestChoices.Items();
    // Before "To Be Created", which stays the last entry.
    items.insert(items.isEmpty() ? 0 : static_cast<int>(items.size()) - 1, ToQString(text));
    FDestChoices.SetItems(items);
}
