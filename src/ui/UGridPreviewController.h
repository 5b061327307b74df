#pragma once

#include "ui/UDataConvertController.h"

class TDestOptions;
class TPreviewSummaryDlg;
class TSourceOptions;

// The summary page's preview: the source's first rows under the names of
// the fields they go to; columns that are not transferred are hidden.
class TGridPreviewController : public TDataConvertController {
public:
    TGridPreviewController(TSourceOptions& source, TDestOptions& dest, TPreviewSummaryDlg& page);

    std::string ClassName() const override { return "TGridPreviewController"; }

    void UpdateView() override;

private:
    TSourceOptions& FSource;
    TDestOptions& FDest;
    TPreviewSummaryDlg& FPage;
};
