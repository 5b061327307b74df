#pragma once

#include "ui/wizard/UUIPackage.h"

class QComboBox;
class QLabel;

// The source table box of a source page.
class TSourceTableUIPackage : public TUIPackage {
public:
    void Bind(QWidget& form) override;

    QLabel* lblSourceTable = nullptr;
    QComboBox* cbbSourceTable = nullptr;
};
