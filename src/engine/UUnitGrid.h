#pragma once

#include <string>

// The grid of units of the window's execute page as the grid batch
// outputer fills it. Columns are text, button or list columns; a list
// column offers choices.
class TUnitGrid {
public:
    virtual ~TUnitGrid() = default;

    virtual int RowCount() const = 0;
    virtual std::string Cell(int column, int row) const = 0;
    virtual void SetCell(int column, int row, const std::string& text) = 0;
    virtual bool IsListColumn(int column) const = 0;
    virtual bool HasChoice(int column, const std::string& text) const = 0;
    virtual void AddChoice(int column, const std::string& text) = 0;
};
