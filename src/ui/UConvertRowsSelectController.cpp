/*
 * Connects the summary page's row choice and its two counts to the session's rows options.
 * Changing the choice shows or hides the counts and reports a change; the counts only report.
 * UpdateModel reads the page into the options, and UpdateView loads them back with signals
 * blocked.
 */
#include "ui/UConvertRowsSelectController.h"

#include "model/UConvertRowsSelectOptions.h"
#include "ui/UPreviewSummaryDlg.h"
#include "ui/UQtText.h"
#include "ui/USlotGuard.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>

TConvertRowsSelectController::TConvertRowsSelectController(TConvertRowsSelectOptions& rows, TPreviewSummaryDlg& page)
    : TDataConvertController(&rows, page), FRows(rows), FPage(page)
{
    QObject::connect(FPage.cbbConvertRows, &QComboBox::currentIndexChanged, &Context(), Guarded([this] {
                         ShowCounts();
                         ViewChanged();
                     }));
    for (QSpinBox* box : {FPage.edtConvertRows, FPage.edtSkipRows})
        QObject::connect(box, &QSpinBox::valueChanged, &Context(), Guarded([this] { ViewChanged(); }));
}

void TConvertRowsSelectController::ShowCounts()
{
    // Case-insensitive, so "Part" and "part" both show the counts.
    const bool part = FPage.cbbConvertRows->currentText().compare("part", Qt::CaseInsensitive) == 0;
    for (QWidget* w : std::initializer_list<QWidget*>{FPage.edtConvertRows, FPage.edtSkipRows, FPage.lblSkipRows})
        w->setVisible(part);
}

void TConvertRowsSelectController::UpdateModel()
{
    FRows.LoadRowsType = ToStdString(FPage.cbbConvertRows->currentText());
    // Only exactly "All" stores 0 rows; any other text keeps the spin box's count.
    FRows.LoadRows = FRows.LoadRowsType == "All" ? 0 : FPage.edtConvertRows->value();
    FRows.SkipRows = FPage.edtSkipRows->value();
}

void TConvertRowsSelectController::UpdateView()
{
    const QSignalBlocker typeBlocker(FPage.cbbConvertRows);
    const QSignalBlocker rowsBlocker(FPage.edtConvertRows);
    const QSignalBlocker skipBlocker(FPage.edtSkipRows);
    // Matched without regard to case; an unknown stored type leaves the current choice, and
    // ShowCounts still follows it.
    const int index = FPage.cbbConvertRows->findText(ToQString(FRows.LoadRowsType), Qt::MatchFixedString);
    if (index >= 0)
        FPage.cbbConvertRows->setCurrentIndex(index);
    // Called directly because the blockers stop the signal that would call it.
    ShowCounts();
    FPage.edtConvertRows->setValue(FRows.LoadRows);
    FPage.edtSkipRows->setValue(FRows.SkipRows);
}
