#pragma once

#include "engine/UBatchOutputer.h"

#include <cstdint>

class TUnitGrid;

// Fills the outcome of each unit into the grid row of its source.
class TGridBatchOutputer : public TBatchOutputer {
public:
    struct TColour {
        std::uint8_t R, G, B;
        bool operator==(const TColour&) const = default;
    };

    // The grid is borrowed; a destination column below 0 is not filled.
    TGridBatchOutputer(TUnitGrid& grid, int sourceColumn, int statusColumn, int rowsColumn, int destColumn);

    // The row whose source cell is the name, exactly, else ignoring letter
    // case; with no such row the unit's cells are not filled.
    void SetItemSource(const std::string& name) override;
    void SetItemStatus(const std::string& outcome) override;
    void SetItemRows(std::int32_t rows) override;
    void SetItemDest(const std::string& name) override;
    // Empties the status and rows cells of every row.
    void Reset() override;
    void SetItemCount(std::int32_t) override {}
    void SetTotalRecords(std::int32_t) override {}
    void ShowMessage(const std::string&) override {}

    int CurrentRow() const { return FCurrentRow; }
    // The colour a status cell is painted in.
    static TColour StatusColour(const std::string& status);

private:
    TUnitGrid& FGrid;
    int FSourceColumn;
    int FStatusColumn;
    int FRowsColumn;
    int FDestColumn;
    int FCurrentRow = -1;
};
