/*
 * Wraps the row selection controls: a combo box for the row type and spin boxes for the rows to
 * convert and the rows to skip. A change in any control is reported through NotifyChanged. The
 * combo box also shows or hides both counts and the skip label, which are visible only while
 * "Part" is chosen.
 */
#include "ui/wizard/UConvertRowsSelectView.h"

#include "ui/common/UQtText.h"
#include "ui/wizard/URowsSelectUIPackage.h"

#include <QComboBox>
#include <QLabel>
#include <QSpinBox>

TConvertRowsSelectView::TConvertRowsSelectView(TRowsSelectUIPackage& package) : FPackage(package)
{
    // ShowCounts runs before NotifyChanged, so the counts are already shown or hidden when the
    // change is reported.
    RegisterEvent(FPackage.cbbConvertRows, &QComboBox::currentIndexChanged, "OnChange", [this] {
        ShowCounts();
        NotifyChanged(FPackage.cbbConvertRows);
    });
    // `box` is captured by value, so each spin box's handler reports that spin box and not the
    // other.
    for (QSpinBox* box : {FPackage.edtConvertRows, FPackage.edtSkipRows})
        RegisterEvent(box, &QSpinBox::valueChanged, "OnChange", [this, box] { NotifyChanged(box); });
}

void TConvertRowsSelectView::ShowCounts()
{
    // The comparison ignores letter case, so "Part" and "PART" both show the counts; any other
    // text, "All" included, hides them.
    const bool part = FPackage.cbbConvertRows->currentText().compare("part", Qt::CaseInsensitive) == 0;
    for (QWidget* w :
         std::initializer_list<QWidget*>{FPackage.edtConvertRows, FPackage.edtSkipRows, FPackage.lblSkipRows})
        w->setVisible(part);
}

std::string TConvertRowsSelectView::RowsType() const
{
    return ToStdString(FPackage.cbbConvertRows->currentText());
}

void TConvertRowsSelectView::SetRowsType(const std::string& type)
{
    // MatchFixedString matches the whole text without regard to case. A type not in the list
    // leaves the current item as it is, and ShowCounts still runs so the counts match the item
    // shown.
    const int index = FPackage.cbbConvertRows->findText(ToQString(type), Qt::MatchFixedString);
    if (index >= 0)
        FPackage.cbbConvertRows->setCurrentIndex(index);
    ShowCounts();
}

int TConvertRowsSelectView::Rows() const
{
    return FPackage.edtConvertRows->value();
}

void TConvertRowsSelectView::SetRows(int rows)
{
    FPackage.edtConvertRows->setValue(rows);
}

int TConvertRowsSelectView::SkipRows() const
{
    return FPackage.edtSkipRows->value();
}

void TConvertRowsSelectView::SetSkipRows(int rows)
{
    FPackage.edtSkipRows->setValue(rows);
}
