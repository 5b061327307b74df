/*
 * Writes each unit's outcome into a borrowed grid. SetItemSource picks the row whose source cell
 * names the unit. The later Set calls write the status, row count and destination into that row,
 * and do nothing while no row is picked. Reset clears status and row counts before a run.
 * StatusColour maps status words to cell colours.
 */
#include "engine/UGridBatchOutputer.h"

#include "engine/UUnitGrid.h"
#include "util/UStrUtils.h"

TGridBatchOutputer::TGridBatchOutputer(TUnitGrid& grid, int sourceColumn, int statusColumn, int rowsColumn,
                                       int destColumn)
    : FGrid(grid), FSourceColumn(sourceColumn), FStatusColumn(statusColumn), FRowsColumn(rowsColumn),
      FDestColumn(destColumn)
{
}

void TGridBatchOutputer::SetItemSource(const std::string& name)
{
    // The exact match is tried on every row before any case-insensitive one, so a row that matches
    // exactly wins over an earlier row that differs only in case.
    const int rows = FGrid.RowCount();
    for (int r = 0; r < rows; ++r)
        if (FGrid.Cell(FSourceColumn, r) == name) {
            FCurrentRow = r;
            return;
        }
    for (int r = 0; r < rows; ++r)
        if (SameText(FGrid.Cell(FSourceColumn, r), name)) {
            FCurrentRow = r;
            return;
        }
    // Writing on into the row of an earlier unit would show its outcome wrong.
    FCurrentRow = -1;
}

void TGridBatchOutputer::SetItemStatus(const std::string& outcome)
{
    // A row of -1 means the last SetItemSource found nothing, so the outcome is dropped.
    if (FCurrentRow >= 0)
        FGrid.SetCell(FStatusColumn, FCurrentRow, outcome);
}

void TGridBatchOutputer::SetItemRows(std::int32_t rows)
{
    if (FCurrentRow >= 0)
        FGrid.SetCell(FRowsColumn, FCurrentRow, std::to_string(rows));
}

void TGridBatchOutputer::SetItemDest(const std::string& name)
{
    if (FDestColumn < 0 || FCurrentRow < 0)
        return;
    // In a list column the name is first added as a choice, so the cell value is always one the
    // list offers.
    if (FGrid.IsListColumn(FDestColumn) && !FGrid.HasChoice(FDestColumn, name))
        FGrid.AddChoice(FDestColumn, name);
    FGrid.SetCell(FDestColumn, FCurrentRow, name);
}

void TGridBatchOutputer::Reset()
{
    // Only the status and rows cells are cleared; destination cells keep their names.
    for (int r = 0; r < FGrid.RowCount(); ++r) {
        FGrid.SetCell(FStatusColumn, r, "");
        FGrid.SetCell(FRowsColumn, r, "");
    }
}

TGridBatchOutputer::TColour TGridBatchOutputer::StatusColour(const std::string& status)
{
    if (status == "Failed")
        return {255, 0, 0};
    if (status == "Partly")
        return {128, 0, 128};
    if (status == "Success")
        return {0, 128, 0};
    // Any other status, including an empty one, is painted olive.
    return {128, 128, 0};
}
