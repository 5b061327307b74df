#pragma once

#include "ui/wizard/UDataConvertController.h"

#include <QObject>

#include <string>

class TFieldsMapper;
class TItemMapDlg;
class TNItemDestSetOptions;
class TNItemSourceSetOptions;
class TTableItemMapDestColumnOptions;

// The "Fields" column of the item map: per source table the field map onto
// its existing destination table, kept in the map's FieldsMaps, edited in
// "Map Fields" and made automatically where none is kept.
class TTableItemMapFiledsConfigColumnController : public TDataConvertController {
public:
    // All borrowed; the mapper edits the sets' current options.
    TTableItemMapFiledsConfigColumnController(TTableItemMapDestColumnOptions& maps, TNItemSourceSetOptions& sourceSet,
                                              TNItemDestSetOptions& destSet, TItemMapDlg& page, TFieldsMapper& mapper);

    std::string ClassName() const override { return "TTableItemMapFiledsConfigColumnController"; }

    // Maps made for the rows that have none yet.
    void UpdateView() override;
    // 3. an existing destination without a map; 4. an included map row
    // without its source column or destination field.
    bool CheckInput() override;

    // Every row onto an existing table mapped automatically again.
    void RefreshMaps();
    // "Fields" of a row: "Map Fields" for its table; OK keeps the map.
    void EditFields(int row);
    // The user chose another destination for the row: the map kept for
    // the former table is made again for the new one (or dropped).
    void DestChosen(int row);

private:
    // Points the session's current source and destination at the row.
    void PointAt(int row);
    void MapRows(bool missingOnly);
    bool RefuseRow(int row, const std::string& message);

    TTableItemMapDestColumnOptions& FMaps;
    TNItemSourceSetOptions& FSourceSet;
    TNItemDestSetOptions& FDestSet;
    TItemMapDlg& FPage;
    TFieldsMapper& FMapper;
    // The receiver of the grid's signals: they end with the controller.
    QObject FContext;
};
