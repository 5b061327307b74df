#pragma once

#include "ui/wizard/UPreviewSummaryDlg.h"

// The summary page of a schema transfer: as the one of a single table,
// without the preview, which has no one table to show.
class TSimpleSummaryDlg : public TPreviewSummaryDlg {
    Q_OBJECT
public:
    explicit TSimpleSummaryDlg(QWidget* parent = nullptr);
};
