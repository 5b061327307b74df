#pragma once

#include <QWidget>

class QPushButton;
class QTableView;
class TButtonColumnDelegate;
class TComboBoxDelegate;
class TItemMapGridModel;

// The map page of a schema transfer: every chosen source table with the
// destination table it goes to ("To Be Created" for one the run creates),
// the field map behind "Fields", and after a run each table's outcome.
class TItemMapDlg : public QWidget {
    Q_OBJECT
public:
    explicit TItemMapDlg(QWidget* parent = nullptr);

    QTableView* grdTables;
    TItemMapGridModel* Items;
    TComboBoxDelegate* DestChoices;
    // The "..." of "Source Item" and of "Rows".
    TButtonColumnDelegate* SourceButtons;
    TButtonColumnDelegate* RowsButtons;
    QPushButton* btnSelectAll;
    QPushButton* btnSelectNone;
};
