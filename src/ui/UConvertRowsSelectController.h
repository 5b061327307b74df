#pragma once

#include "ui/UDataConvertController.h"

class TConvertRowsSelectOptions;
class TPreviewSummaryDlg;

// "Convert Rows": all rows, or ("Part") a number of rows after skipping some.
class TConvertRowsSelectController : public TDataConvertController {
public:
    TConvertRowsSelectController(TConvertRowsSelectOptions& rows, TPreviewSummaryDlg& page);

    std::string ClassName() const override { return "TConvertRowsSelectController"; }

    void UpdateModel() override;
    void UpdateView() override;

private:
    void ShowCounts();

    TConvertRowsSelectOptions& FRows;
    TPreviewSummaryDlg& FPage;
};
