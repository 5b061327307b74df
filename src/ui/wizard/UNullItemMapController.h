#pragma once

#include "ui/wizard/UDataConvertController.h"

// The item map part of a session kind without an item map page (one
// source into one target): it holds and does nothing.
class TNullItemMapController : public TDataConvertController {
public:
    TNullItemMapController() : TDataConvertController(nullptr) {}

    std::string ClassName() const override { return "TNullItemMapController"; }
};
