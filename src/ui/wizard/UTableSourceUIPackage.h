#pragma once

#include "ui/wizard/USourceSchemaUIPackage.h"
#include "ui/wizard/USourceTableUIPackage.h"

// A source table chosen by schema and name.
class TTableSourceUIPackage : public TUIPackage {
public:
    void Bind(QWidget& form) override;

    TSourceSchemaUIPackage Schema;
    TSourceTableUIPackage Table;
};
