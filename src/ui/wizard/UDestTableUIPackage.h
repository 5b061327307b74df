#pragma once

#include "ui/wizard/UUIPackage.h"

class QAbstractButton;
class QComboBox;
class QLabel;

// The target table of a destination page: the table with "Create New
// Table" and "Refresh Tables", the load type and the update key.
class TDestTableUIPackage : public TUIPackage {
public:
    void Bind(QWidget& form) override;

    QComboBox* cbbDestTable = nullptr;
    QAbstractButton* btnNewTable = nullptr;
    QAbstractButton* btnRefreshTables = nullptr;
    QComboBox* cbbLoadType = nullptr;
    QLabel* lblUpdateKey = nullptr;
    QComboBox* cbbUpdateKey = nullptr;
};
