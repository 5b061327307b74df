#pragma once

#include "ui/USourceSchemaUIPackage.h"
#include "ui/USourceTableUIPackage.h"

// A source table chosen by schema and name.
class TTableSourceUIPackage : public TUIPackage {
public:
    void Bind(QWidget& form) override;

    TSourceSchemaUIPackage Schema;
    TSourceTableUIPackage Table;
};
