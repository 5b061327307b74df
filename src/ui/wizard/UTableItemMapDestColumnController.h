#pragma once

#include "ui/wizard/UDataConvertController.h"

#include <QObject>

#include <memory>
#include <string>

class TDBObjectFactory;
class TItemMapDlg;
class TNToNItemMapOptions;
class TSchemaContainOptions;
class TStringList;
class TTableCreator;

// The "Destination Item" column of the item map: the target schema's
// tables and "To Be Created" (the run creates the table), each row mapped
// automatically to the table of its source's name; also the "..." of
// "Rows", which shows the destination table's rows.
class TTableItemMapDestColumnController : public TDataConvertController {
public:
    static constexpr const char* ToBeCreated = "To Be Created";

    // The target side's factory (borrowed) names created tables and reads rows.
    TTableItemMapDestColumnController(TNToNItemMapOptions& map, TSchemaContainOptions& container, TItemMapDlg& page,
                                      TDBObjectFactory& targetFactory);
    ~TTableItemMapDestColumnController() override;

    std::string ClassName() const override { return "TTableItemMapDestColumnController"; }

    // The item's destination; one that is not in the list, or "To Be
    // Created" while the table it was to be now exists, is looked up as the
    // automatic map does.
    void UpdateView() override;
    // 1. an included row without a destination; 2. no included row.
    bool CheckInput() override;

    // The schema's table list, then every row mapped automatically.
    void DestChanged();
    void MapAutomatically();
    // After a run: each "To Be Created" row names the table the run created.
    void RefreshAfterRun();
    // The list entry for a source item: its name without folder and
    // extension, else that name as a created table would get it; empty
    // when the list has neither.
    std::string FindDestination(const std::string& sourceName) const;
    void ShowDestData(int row);
    std::string DestDataSql(int row) const;
    // Neither empty nor "To Be Created".
    static bool IsExistingTable(const std::string& dest);

private:
    void LoadChoices();
    void SelectDest(int row, const std::string& found);

    TNToNItemMapOptions& FMap;
    TSchemaContainOptions& FContainer;
    TItemMapDlg& FPage;
    TDBObjectFactory& FTargetFactory;
    std::unique_ptr<TTableCreator> FNamer;
    // The receiver of the grid's signals: they end with the controller.
    QObject FContext;
};
