#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class TSampleGrid;

// The source page of a table transfer: the schema, "Show Views", the table
// and its first ten rows.
class TOpenTableDlg : public QWidget {
    Q_OBJECT
public:
    explicit TOpenTableDlg(QWidget* parent = nullptr);

    QLabel* lblSourceSchema;
    QComboBox* cbbSourceSchema;
    QCheckBox* chkShowViews;
    QLabel* lblSourceTable;
    QComboBox* cbbSourceTable;
    TSampleGrid* grdData;
};
