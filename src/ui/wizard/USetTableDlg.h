#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QToolButton;
class TFieldMapGrid;

// The destination page of a transfer into one table: schema, table (with
// "Create New Table" and "Refresh Tables"), load type, update key, and the
// grid that maps the source's columns onto the table's fields.
class TSetTableDlg : public QWidget {
    Q_OBJECT
public:
    explicit TSetTableDlg(QWidget* parent = nullptr);

    QLabel* lblDestSchema;
    QComboBox* cbbDestSchema;
    QComboBox* cbbDestTable;
    QToolButton* btnNewTable;
    QToolButton* btnRefreshTables;
    QComboBox* cbbLoadType;
    QLabel* lblUpdateKey;
    QComboBox* cbbUpdateKey;
    TFieldMapGrid* FieldMap;
};
