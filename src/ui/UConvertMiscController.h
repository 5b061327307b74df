#pragma once

#include "ui/UDataConvertController.h"

#include <string>

class TConvertMiscOptions;
class TPreviewSummaryDlg;

// "Errors to allow" and the run's log file, which is chosen, not typed.
class TConvertMiscController : public TDataConvertController {
public:
    TConvertMiscController(TConvertMiscOptions& misc, TPreviewSummaryDlg& page);

    std::string ClassName() const override { return "TConvertMiscController"; }

    void UpdateModel() override;
    void UpdateView() override;

    // A file that cannot be created is refused with a message and the name
    // cleared.
    void SetLogFile(const std::string& fileName);

private:
    TConvertMiscOptions& FMisc;
    TPreviewSummaryDlg& FPage;
};
