#pragma once

#include "model/USessionForms.h"

#include <vector>

class TDataConvertController;

// Load, save and checks over the controllers of one session, in the order
// they were added (page order).
class TConvertSessionFormMapper : public TSessionForms {
public:
    // Borrowed.
    void Add(TDataConvertController& controller) { FControllers.push_back(&controller); }

    void LoadAll() override;
    void SaveAll() override;
    bool ValidateAll() override;

private:
    std::vector<TDataConvertController*> FControllers;
};
