#pragma once

#include "ui/wizard/UUIPackage.h"

class QAbstractButton;
class QCheckBox;
class QTableView;
class TComboBoxDelegate;
class TEditGridModel;

// The grid that maps source columns onto target fields, with its cell
// model and the choice lists of its "Table Field" and "Date/Number Format"
// columns, "Select All", "Select None" and the optional "map columns" box.
class TFieldMapUIPackage : public TUIPackage {
public:
    // The columns of grdFields.
    enum TColumn { colInclude, colSourceName, colTableField, colFormat, colNullIf };

    void Bind(QWidget& form) override;

    QCheckBox* cbMapColumns = nullptr;
    QTableView* grdFields = nullptr;
    TEditGridModel* Fields = nullptr;
    TComboBoxDelegate* FieldChoices = nullptr;
    TComboBoxDelegate* FormatChoices = nullptr;
    QAbstractButton* btnSelectAll = nullptr;
    QAbstractButton* btnSelectNone = nullptr;
};
