#pragma once

#include "ui/wizard/UDataConvertView.h"

#include <string>

class TRowsSelectUIPackage;

// "Convert Rows": "All", or "Part" with the rows to convert and to skip,
// which only "Part" shows.
class TConvertRowsSelectView : public TDataConvertView {
public:
    explicit TConvertRowsSelectView(TRowsSelectUIPackage& package);

    std::string RowsType() const;
    // Only an item of the list is taken, letter case aside.
    void SetRowsType(const std::string& type);
    int Rows() const;
    void SetRows(int rows);
    int SkipRows() const;
    void SetSkipRows(int rows);

private:
    void ShowCounts();

    TRowsSelectUIPackage& FPackage;
};
