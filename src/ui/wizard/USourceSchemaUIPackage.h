#pragma once

#include "ui/wizard/UUIPackage.h"

class QCheckBox;
class QComboBox;
class QLabel;

// The source schema of a source page: the schema box and "Show Views".
class TSourceSchemaUIPackage : public TUIPackage {
public:
    void Bind(QWidget& form) override;

    QLabel* lblSourceSchema = nullptr;
    QComboBox* cbbSourceSchema = nullptr;
    QCheckBox* chkShowViews = nullptr;
};
