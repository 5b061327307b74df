#include "ui/wizard/USimpleSummaryDlg.h"

#include "ui/wizard/USampleGrid.h"

#include <QPlainTextEdit>

TSimpleSummaryDlg::TSimpleSummaryDlg(QWidget* parent) : TPreviewSummaryDlg(parent)
{
    setObjectName("TSimpleSummaryDlg");
    // The preview's group box; the summary takes its room.
    grdPreview->parentWidget()->hide();
    memSummary->setMaximumHeight(QWIDGETSIZE_MAX);
}
