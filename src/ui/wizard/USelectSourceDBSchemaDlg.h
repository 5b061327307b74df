#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class TEditGridModel;

// The source page of a many-table transfer: a schema, "Show Views", and
// its tables, each with "Include".
class TSelectSourceDBSchemaDlg : public QWidget {
    Q_OBJECT
public:
    enum TTablesColumn { colInclude, colTable };

    explicit TSelectSourceDBSchemaDlg(QWidget* parent = nullptr);

    QLabel* lblSourceSchema;
    QComboBox* cbbSourceSchema;
    QCheckBox* chkShowViews;
    QTableView* grdTableList;
    TEditGridModel* Tables;
    QPushButton* btnSelectAll;
    QPushButton* btnSelectNone;
};
