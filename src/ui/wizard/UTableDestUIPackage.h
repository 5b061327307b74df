#pragma once

#include "ui/wizard/UDestSchemaUIPackage.h"
#include "ui/wizard/UDestTableUIPackage.h"

// A target table chosen by schema and name.
class TTableDestUIPackage : public TUIPackage {
public:
    void Bind(QWidget& form) override;

    TDestSchemaUIPackage Schema;
    TDestTableUIPackage Table;
};
