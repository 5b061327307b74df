#pragma once

#include "ui/wizard/UUIPackage.h"

class TSampleGrid;

// The summary page's preview of the first rows under the target's names.
class TPreviewUIPackage : public TUIPackage {
public:
    void Bind(QWidget& form) override;

    TSampleGrid* grdPreview = nullptr;
};
