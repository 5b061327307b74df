#pragma once

#include "ui/wizard/UUIPackage.h"

class QAbstractButton;
class QTableView;
class TItemMapDlg;

// The item map page of a many-to-many transfer: the grid of source items
// and their targets, "Select All" and "Select None".
class TItemMapUIPackage : public TUIPackage {
public:
    void Bind(QWidget& form) override;

    // The page whose grid, lists and buttons the item map controllers work on.
    TItemMapDlg* Page = nullptr;
    QTableView* grdTables = nullptr;
    QAbstractButton* btnSelectAll = nullptr;
    QAbstractButton* btnSelectNone = nullptr;
};
