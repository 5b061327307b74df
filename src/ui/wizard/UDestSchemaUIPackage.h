#pragma once

#include "ui/wizard/UUIPackage.h"

class QComboBox;
class QLabel;

// The target schema box of a destination page.
class TDestSchemaUIPackage : public TUIPackage {
public:
    void Bind(QWidget& form) override;

    QLabel* lblDestSchema = nullptr;
    QComboBox* cbbDestSchema = nullptr;
};
