#pragma once

#include "ui/wizard/UDataConvertController.h"

class TConvertMiscOptions;

// The errors a run allows and its log file; the file starts as the day's
// log in the program's data folder.
class TConvertMiscController : public TDataConvertController {
public:
    explicit TConvertMiscController(TConvertMiscOptions& misc);

    std::string ClassName() const override { return "TConvertMiscController"; }

    void UpdateModel() override;
    void UpdateView() override;
    void CreateView() override;

private:
    TConvertMiscOptions& FMisc;
};
