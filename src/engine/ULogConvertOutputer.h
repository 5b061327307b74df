#pragma once

#include "engine/UConvertOutputer.h"

// The unattended run's outputer: errors and stop messages as they come,
// one result line per unit, never a line per row.
class TLogConvertOutputer : public TConvertOutputer {
public:
    void DoError() override;
    void DoMessage() override;
    void DoStart() override {}
    void DoEnd() override;
    void DoProgress() override {}
};
