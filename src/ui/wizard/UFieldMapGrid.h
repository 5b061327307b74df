#pragma once

#include <QStringList>
#include <QWidget>

class QPushButton;
class QTableView;
class TComboBoxDelegate;
class TEditGridModel;

// The grid that maps a source's columns onto a table's fields, with its
// "Select All" and "Select None": one row per source column with
// "Include", the column, the table field, a date format and a NULL marker,
// in the columns a field map package names. The destination page and
// "Map Fields" show it.
class TFieldMapGrid : public QWidget {
    Q_OBJECT
public:
    // headers: the captions of the five columns in order.
    TFieldMapGrid(const QStringList& headers, QWidget* parent = nullptr);

    QTableView* grdFields;
    TEditGridModel* Fields;
    // The choices of the table field and format cells.
    TComboBoxDelegate* FieldChoices;
    TComboBoxDelegate* FormatChoices;
    QPushButton* btnSelectAll;
    QPushButton* btnSelectNone;
};
