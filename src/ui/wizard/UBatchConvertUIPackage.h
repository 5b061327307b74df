#pragma once

#include "ui/wizard/UConvertUIPackage.h"

// The packages of a many-to-many session: the run's page shows the units
// in the item map page's grid.
class TBatchConvertUIPackage : public TConvertUIPackage {
public:
    explicit TBatchConvertUIPackage(const TConvertTypeOptions& type);
};
