#pragma once

#include "engine/UUnitGrid.h"
#include "ui/common/UEditGridModel.h"

class TComboBoxDelegate;

// The rows of the item map: which source table goes to which destination
// table, and, once a run has filled them, each unit's outcome (painted in
// its status colour) and rows. The destination column is a list whose
// choices the delegate holds; the run's grid output writes into it too.
class TItemMapGridModel : public TEditGridModel, public TUnitGrid {
    Q_OBJECT
public:
    enum TColumn { colInclude, colSource, colDest, colFields, colResult, colRows };

    // The destination choices are the delegate's, borrowed.
    TItemMapGridModel(TComboBoxDelegate& destChoices, QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    int RowCount() const override { return rowCount(); }
    std::string Cell(int column, int row) const override { return Text(row, column); }
    void SetCell(int column, int row, const std::string& text) override { SetText(row, column, text); }
    bool IsListColumn(int column) const override { return column == colDest; }
    bool HasChoice(int column, const std::string& text) const override;
    void AddChoice(int column, const std::string& text) override;

private:
    TComboBoxDelegate& FDestChoices;
};
