#pragma once

#include "ui/wizard/UDataConvertController.h"

#include <QObject>

#include <string>

class TDBObjectFactory;
class TItemMapDlg;
class TNItemSourceSetOptions;
class TNToNItemMapOptions;

// The "Include" and "Source Item" columns of the item map: one row per
// chosen source table; its "..." shows the table's rows.
class TTableItemMapSourceColumnController : public TDataConvertController {
public:
    // The source side's factory (borrowed) reads the rows.
    TTableItemMapSourceColumnController(TNToNItemMapOptions& map, TNItemSourceSetOptions& sourceSet, TItemMapDlg& page,
                                        TDBObjectFactory& sourceFactory);

    std::string ClassName() const override { return "TTableItemMapSourceColumnController"; }

    // "Include" from the map's item of the row's source name, cleared for a
    // name the map does not hold.
    void UpdateView() override;

    // One included row per chosen source table, in the chooser's order.
    void FillFromSource();
    // The data viewer on the row's table, schema-qualified and quoted as the
    // source database writes names.
    void ShowSourceData(int row);
    // The statement ShowSourceData runs.
    std::string SourceDataSql(int row) const;

private:
    TNToNItemMapOptions& FMap;
    TNItemSourceSetOptions& FSourceSet;
    TItemMapDlg& FPage;
    TDBObjectFactory& FSourceFactory;
    // The receiver of the grid's signals: they end with the controller.
    QObject FContext;
};
