#pragma once

#include <QTableView>

class TQueryTableModel;

// The result grid of a SQL window over a streaming query. The record-number
// column grows with the numbers it shows; what was clicked last decides
// what Copy takes: a column (its title), a row (its number), a cell, or
// the whole grid (the top-left corner). A click on a large text or bytes
// cell opens its whole value in the "Text" viewer.
class TPanDBGrid : public QTableView {
    Q_OBJECT
public:
    enum class TSelectionMode { Column, Row, Cell, Grid };

    explicit TPanDBGrid(QWidget* parent = nullptr);

    TQueryTableModel& Model() const { return *FModel; }
    TSelectionMode SelectionMode() const { return FMode; }
    // Column: its title, then each value, one per line. Row: the current
    // record's values joined by tabs. Cell: the value. Grid: the titles
    // joined by tabs, then each record's values so joined, one line per
    // record. Column and grid read the rest of the result first.
    QString CopyText();
    // CopyText to the clipboard.
    void CopyToClipboard();
    // Opens the "Text" viewer on a large text or bytes cell; false for any
    // other cell. The viewer stays on top of the grid's window until closed.
    bool ShowCellValue(const QModelIndex& index);

private:
    void FitIndicator();
    QString Value(int row, int column) const;

    TQueryTableModel* FModel;
    TSelectionMode FMode = TSelectionMode::Cell;
};
