/*
 * Builds the one-table summary page and lays it out: a read-only summary box four text lines tall,
 * a preview grid that takes the spare height, then the options grid. The object names set here are
 * the ones the packages look up by name (grdPreview, cbbConvertRows, edtConvertRows, edtSkipRows,
 * lblSkipRows), so renaming one breaks that binding. The row count box, the skip label and the
 * skip box start hidden.
 */
#include "ui/wizard/UPreviewSummaryDlg.h"

#include "ui/wizard/USampleGrid.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QToolButton>

#include <limits>

namespace {

// A spin box for a row or error count, taking any int from 0 to INT_MAX, named so that a package
// can find it.
QSpinBox* NewCountBox(QWidget* parent, const char* name)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(0, std::numeric_limits<int>::max());
    return box;
}

} // namespace

TPreviewSummaryDlg::TPreviewSummaryDlg(QWidget* parent)
    : QWidget(parent), memSummary(new QPlainTextEdit(this)), grdPreview(new TSampleGrid(this)),
      cbbConvertRows(new QComboBox(this)), edtConvertRows(NewCountBox(this, "edtConvertRows")),
      lblSkipRows(new QLabel("Skip Rows", this)), edtSkipRows(NewCountBox(this, "edtSkipRows")),
      edtErrorsToAllow(NewCountBox(this, "edtErrorsToAllow")), edtLogFile(new QLineEdit(this)),
      btnLogFile(new QToolButton(this))
{
    setObjectName("TPreviewSummaryDlg");
    memSummary->setObjectName("memSummary");
    memSummary->setReadOnly(true);
    memSummary->setAccessibleName("Summary");
    // Caps the summary at four lines of its font's height, so the preview below keeps most of the
    // page.
    memSummary->setMaximumHeight(memSummary->fontMetrics().height() * 4);
    grdPreview->setObjectName("grdPreview");
    grdPreview->setAccessibleName("Preview");
    cbbConvertRows->setObjectName("cbbConvertRows");
    cbbConvertRows->addItems({"All", "Part"});
    edtConvertRows->setAccessibleName("Rows to convert");
    // Hidden while "All", the combo's first item and so its starting choice, is selected.
    edtConvertRows->hide();
    lblSkipRows->setObjectName("lblSkipRows");
    lblSkipRows->setBuddy(edtSkipRows);
    lblSkipRows->hide();
    edtSkipRows->hide();
    edtLogFile->setObjectName("edtLogFile");
    edtLogFile->setReadOnly(true);
    btnLogFile->setObjectName("btnLogFile");
    btnLogFile->setText("...");
    btnLogFile->setAccessibleName("Choose log file");

    auto* summary = new QGroupBox("Summary", this);
    (new QVBoxLayout(summary))->addWidget(memSummary);
    auto* preview = new QGroupBox("Preview", this);
    (new QVBoxLayout(preview))->addWidget(grdPreview);

    auto* lblConvertRows = new QLabel("Convert Rows ", this);
    lblConvertRows->setBuddy(cbbConvertRows);
    auto* lblErrors = new QLabel("Errors to allow", this);
    lblErrors->setBuddy(edtErrorsToAllow);
    auto* lblLogFile = new QLabel("Log File", this);
    lblLogFile->setBuddy(edtLogFile);
    auto* options = new QGridLayout;
    options->addWidget(lblConvertRows, 0, 0);
    options->addWidget(cbbConvertRows, 0, 1);
    options->addWidget(edtConvertRows, 0, 2);
    options->addWidget(lblSkipRows, 0, 3);
    options->addWidget(edtSkipRows, 0, 4);
    options->addWidget(lblErrors, 1, 0);
    options->addWidget(edtErrorsToAllow, 1, 1);
    options->addWidget(lblLogFile, 2, 0);
    // The log field spans columns 1 to 4, and column 4 is the one that stretches, so the field
    // widens with the page while the browse button stays in column 5.
    options->addWidget(edtLogFile, 2, 1, 1, 4);
    options->addWidget(btnLogFile, 2, 5);
    options->setColumnStretch(4, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary);
    layout->addWidget(preview, 1);
    layout->addLayout(options);
    setTabOrder(memSummary, grdPreview);
    setTabOrder(grdPreview, cbbConvertRows);
    setTabOrder(cbbConvertRows, edtConvertRows);
    setTabOrder(edtConvertRows, edtSkipRows);
    setTabOrder(edtSkipRows, edtErrorsToAllow);
    setTabOrder(edtErrorsToAllow, edtLogFile);
    setTabOrder(edtLogFile, btnLogFile);
}
