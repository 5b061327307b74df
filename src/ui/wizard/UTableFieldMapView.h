#pragma once

#include "ui/wizard/UDataConvertView.h"
#include "util/UStringList.h"

#include <functional>
#include <string>

class TFieldMapUIPackage;

// The grid that maps the source's columns onto the destination's fields:
// one row per source column with "Include", the column, the table field, a
// date or number format and NULLIF; and its checks.
class TTableFieldMapView : public TDataConvertView {
public:
    explicit TTableFieldMapView(TFieldMapUIPackage& package);

    bool Validate() override;

    // The page's "map columns" box, or true when it has none: unchecked,
    // the grid is neither checked nor taken.
    bool MapColumns() const;

    // One row per source column, included, without a field.
    void FillRows(const TStringList& sourceNames);
    // The choices of the "Table Field" and "Date/Number Format" cells; the
    // format column is hidden when there are none.
    void SetChoices(const TStringList& fields, const TStringList& formats);

    int RowCount() const;
    bool Included(int row) const;
    void SetIncluded(int row, bool include);
    std::string SourceName(int row) const;
    std::string Field(int row) const;
    std::string Format(int row) const;
    std::string NullIf(int row) const;
    // The row's table field, format and NULLIF.
    void SetMapping(int row, const std::string& field, const std::string& format, const std::string& nullIf);
    void SetFormat(int row, const std::string& format);

    // Set by the controller: the user chose a table field in the row.
    std::function<void(int row)> OnFieldChosen;

private:
    void CheckAll(bool include);
    bool RefuseRow(int row, const std::string& message);

    TFieldMapUIPackage& FPackage;
};
