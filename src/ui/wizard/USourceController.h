#pragma once

#include "ui/wizard/UDataConvertController.h"

// A source chooser (a table, a query) inside the part that samples it. It
// leaves the source options' refresh to that part, which reads the sample
// once per change.
class TSourceController : public TDataConvertController {
public:
    TSourceController() : TDataConvertController(nullptr) {}

    // Whether the controls hold a source the model has not read yet (a
    // query typed after the last "Show Data").
    virtual bool Pending() const { return false; }
};
