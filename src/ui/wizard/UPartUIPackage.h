#pragma once

#include "ui/wizard/UUIPackage.h"

// The package of a page part; this one has no controls (a part that a
// wizard kind does not show, such as the item map of a one-table transfer).
class TPartUIPackage : public TUIPackage {
public:
    void Bind(QWidget& /*form*/) override {}
};
