#pragma once

#include "ui/UUIPackage.h"

class QAbstractButton;
class QTableView;

// The item map page of a many-to-many transfer: the grid of source items
// and their targets, "Select All" and "Select None".
class TItemMapUIPackage : public TUIPackage {
public:
    void Bind(QWidget& form) override;

    QTableView* grdTables = nullptr;
    QAbstractButton* btnSelectAll = nullptr;
    QAbstractButton* btnSelectNone = nullptr;
};
