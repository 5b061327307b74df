#pragma once

#include "ui/wizard/UUIPackage.h"

class QComboBox;
class QLabel;
class QSpinBox;

// "Convert Rows": all, or a part after skipping some.
class TRowsSelectUIPackage : public TUIPackage {
public:
    void Bind(QWidget& form) override;

    QComboBox* cbbConvertRows = nullptr;
    QSpinBox* edtConvertRows = nullptr;
    QSpinBox* edtSkipRows = nullptr;
    QLabel* lblSkipRows = nullptr;
};
