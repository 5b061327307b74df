#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QToolButton;
class TSampleGrid;

// The summary page before a run into one table: what goes where, a preview
// of the first rows under the target's field names, how many rows, the
// errors allowed and the log file.
class TPreviewSummaryDlg : public QWidget {
    Q_OBJECT
public:
    explicit TPreviewSummaryDlg(QWidget* parent = nullptr);

    QPlainTextEdit* memSummary;
    TSampleGrid* grdPreview;
    QComboBox* cbbConvertRows;
    QSpinBox* edtConvertRows;
    QLabel* lblSkipRows;
    QSpinBox* edtSkipRows;
    QSpinBox* edtErrorsToAllow;
    QLineEdit* edtLogFile;
    QToolButton* btnLogFile;
};
