#pragma once

#include "util/UStringList.h"
#include "values/UDateFormatParser.h"

#include <QTableView>

class QStandardItemModel;

// A read-only grid of a source's first rows (the sample of the source and
// preview pages): one column per source column, the row numbers in the
// vertical header, columns sized to their texts up to 200 pixels.
class TSampleGrid : public QTableView {
    Q_OBJECT
public:
    explicit TSampleGrid(QWidget* parent = nullptr);

    void Fill(const TStringList& headers, const TSampleRows& rows);
    void Clear();
    void SetHeader(int column, const std::string& text);
    std::string Header(int column) const;
    std::string Cell(int row, int column) const;
    int Rows() const;
    int Columns() const;

private:
    QStandardItemModel* FModel;
};
