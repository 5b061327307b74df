/*
 * Wraps the field map grid's model: an "Include" check box and text cells for source name, table
 * field, format and NULLIF. The setters run under a TSuspension of the view. User edits arrive
 * through the model's dataChanged handler, which first lets the owner detect a format for a newly
 * chosen field and then reports the change. Validate checks the included rows only when column
 * mapping is on.
 */
#include "ui/wizard/UTableFieldMapView.h"

#include "ui/common/UComboBoxDelegate.h"
#include "ui/common/UEditGridModel.h"
#include "ui/common/UQtText.h"
#include "ui/wizard/UFieldMapUIPackage.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QTableView>

#include <vector>

namespace {
using TGrid = TFieldMapUIPackage;
} // namespace

TTableFieldMapView::TTableFieldMapView(TFieldMapUIPackage& package) : FPackage(package)
{
    RegisterEvent(FPackage.Fields, &TEditGridModel::dataChanged, "OnCellChanged",
                  [this](const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& /*roles*/) {
                      // A chosen table field gets its detected format first.
                      if (OnFieldChosen && topLeft.column() <= TGrid::colTableField &&
                          bottomRight.column() >= TGrid::colTableField)
                          for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
                              OnFieldChosen(row);
                      // Sent for every cell edit, after any format detection.
                      NotifyChanged(FPackage.grdFields);
                  });
    RegisterEvent(FPackage.btnSelectAll, &QAbstractButton::clicked, "OnClick", [this] { CheckAll(true); });
    RegisterEvent(FPackage.btnSelectNone, &QAbstractButton::clicked, "OnClick", [this] { CheckAll(false); });
    RegisterEvent(FPackage.cbMapColumns, &QCheckBox::toggled, "OnClick",
                  [this] { NotifyChanged(FPackage.cbMapColumns); });
}

bool TTableFieldMapView::MapColumns() const
{
    // Pages without the check box always map columns.
    return !FPackage.cbMapColumns || FPackage.cbMapColumns->isChecked();
}

void TTableFieldMapView::FillRows(const TStringList& sourceNames)
{
    const TSuspension suspended(this);
    TEditGridModel& fields = *FPackage.Fields;
    fields.Clear();
    for (const auto& name : sourceNames.Items()) {
        // Rows are appended in source order, so row n holds the source's column n.
        const int row = fields.InsertRow(fields.rowCount());
        fields.SetChecked(row, TGrid::colInclude, true);
        fields.SetText(row, TGrid::colSourceName, name);
        // Only the include flag, the source name and a NULLIF of "NULL" are set; the field and
        // format are left to the mapping.
        fields.SetText(row, TGrid::colNullIf, "NULL");
    }
}

void TTableFieldMapView::SetChoices(const TStringList& fields, const TStringList& formats)
{
    FPackage.FieldChoices->SetItems(ToQStringList(fields));
    FPackage.FormatChoices->SetItems(ToQStringList(formats));
    // The format column is hidden when the destination offers no formats.
    FPackage.grdFields->setColumnHidden(TGrid::colFormat, formats.Empty());
}

int TTableFieldMapView::RowCount() const
{
    return FPackage.Fields->rowCount();
}

bool TTableFieldMapView::Included(int row) const
{
    return FPackage.Fields->Checked(row, TGrid::colInclude);
}

void TTableFieldMapView::SetIncluded(int row, bool include)
{
    const TSuspension suspended(this);
    FPackage.Fields->SetChecked(row, TGrid::colInclude, include);
}

std::string TTableFieldMapView::SourceName(int row) const
{
    return FPackage.Fields->Text(row, TGrid::colSourceName);
}

std::string TTableFieldMapView::Field(int row) const
{
    return FPackage.Fields->Text(row, TGrid::colTableField);
}

std::string TTableFieldMapView::Format(int row) const
{
    return FPackage.Fields->Text(row, TGrid::colFormat);
}

std::string TTableFieldMapView::NullIf(int row) const
{
    return FPackage.Fields->Text(row, TGrid::colNullIf);
}

void TTableFieldMapView::SetMapping(int row, const std::string& field, const std::string& format,
                                    const std::string& nullIf)
{
    const TSuspension suspended(this);
    FPackage.Fields->SetText(row, TGrid::colTableField, field);
    FPackage.Fields->SetText(row, TGrid::colFormat, format);
    FPackage.Fields->SetText(row, TGrid::colNullIf, nullIf);
}

void TTableFieldMapView::SetFormat(int row, const std::string& format)
{
    const TSuspension suspended(this);
    FPackage.Fields->SetText(row, TGrid::colFormat, format);
}

void TTableFieldMapView::CheckAll(bool include)
{
    for (int row = 0; row < RowCount(); ++row)
        SetIncluded(row, include);
    // Each row is set first, then one notice follows with the pressed button as sender.
    NotifyChanged(include ? FPackage.btnSelectAll : FPackage.btnSelectNone);
}

bool TTableFieldMapView::RefuseRow(int row, const std::string& message)
{
    // Selects the refused row so the user can see which one it is.
    FPackage.grdFields->selectRow(row);
    return Refuse(FPackage.grdFields, message);
}

bool TTableFieldMapView::Validate()
{
    if (!MapColumns())
        return true;
    std::vector<int> included;
    for (int row = 0; row < RowCount(); ++row)
        if (Included(row))
            included.push_back(row);
    // At least one row must be included.
    if (included.empty())
        return Refuse(FPackage.grdFields, "please select table fields.");
    for (int row : included)
        if (Field(row).empty())
            return RefuseRow(row, "please config field #" + std::to_string(row + 1));
    for (std::size_t later = 1; later < included.size(); ++later)
        for (std::size_t earlier = 0; earlier < later; ++earlier) {
            const int row = included[later];
            const int first = included[earlier];
            // Each included row is compared with every earlier one. If rows 1 and 4 are both
            // mapped to "ID", row 4 is refused as field #5, same as field #2.
            if (Field(row) == Field(first))
                return RefuseRow(row, "field #" + std::to_string(row + 1) + " should not same as field #" +
                                          std::to_string(first + 1) + " please change it.");
        }
    return true;
}
