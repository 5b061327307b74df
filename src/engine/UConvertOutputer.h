#pragma once

#include "engine/UOutputer.h"

class TConvertStatus;

// An outputer that listens to the converter's status: BindStatus points
// the status's five events at the five Do* operations.
class TConvertOutputer : public TOutputer {
public:
    void BindStatus(TConvertStatus& status) override;

    virtual void DoError() = 0;
    virtual void DoMessage() = 0;
    virtual void DoStart() = 0;
    virtual void DoEnd() = 0;
    virtual void DoProgress() = 0;

protected:
    // Borrowed; set by BindStatus.
    TConvertStatus* Status = nullptr;
};
