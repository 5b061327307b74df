#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QSet>
#include <QStringList>

#include <string>

// The rows of an editable grid, every cell a text. A check column holds
// "-1" or "0", as a table description writes flags, and shows a check box.
class TEditGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    TEditGridModel(QStringList headers, QSet<int> checkColumns, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void SetReadOnly(bool readOnly) { FReadOnly = readOnly; }
    // A column the user reads but does not edit (the names a grid lists).
    void SetReadOnlyColumn(int column) { FReadOnlyColumns.insert(column); }
    void Clear();
    // A new row before `row`, or at the end when `row` is past it; empty
    // texts and cleared checks. Returns its position.
    int InsertRow(int row);
    void RemoveRow(int row);

    std::string Text(int row, int column) const;
    void SetText(int row, int column, const std::string& text);
    bool Checked(int row, int column) const;
    void SetChecked(int row, int column, bool checked);

private:
    bool IsCheckColumn(int column) const { return FCheckColumns.contains(column); }

    QStringList FHeaders;
    QSet<int> FCheckColumns;
    QSet<int> FReadOnlyColumns;
    QList<QStringList> FRows;
    bool FReadOnly = false;
};
