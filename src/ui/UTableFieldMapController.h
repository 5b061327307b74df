#pragma once

#include "ui/UDataConvertController.h"

#include <string>

class QModelIndex;
class TFieldMapGrid;
class TSourceOptions;
class TTableDestOptions;

// The grid that maps the source's columns onto the destination table's
// fields: one row per source column with "Include", the column, the table
// field and a date format. After every change of either side the rows are
// mapped again automatically: by name (letter case aside), then by the name
// with ".", ":" and "\" made "_", then, when the counts agree, by position.
class TTableFieldMapController : public TDataConvertController {
public:
    // The grid lies on the page, which a failed check shows.
    TTableFieldMapController(TSourceOptions& source, TTableDestOptions& dest, QWidget& page, TFieldMapGrid& grid);

    std::string ClassName() const override { return "TTableFieldMapController"; }

    // The included rows into the source's column selection and the
    // destination's fields, in grid order.
    void UpdateModel() override;
    void UpdateView() override;
    bool ValidateView() override;
    // The update key must be the field of an included row.
    bool CheckInput() override;

    void SourceChanged();
    void DestChanged();

private:
    // One row per source column, included, without a field.
    void FillRows();
    void FillFieldList();
    void AutoMap();
    // The format the destination detects for the row's field in the source
    // column's sample, or none.
    void DetectFormat(int row);
    void CheckAll(bool include);
    void CellsChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    bool RefuseRow(int row, const std::string& message);

    TSourceOptions& FSource;
    TTableDestOptions& FDest;
    TFieldMapGrid& FPage;
    // Set while the controller writes the grid, whose edits are not the user's.
    bool FFilling = false;
};
