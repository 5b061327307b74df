#pragma once

#include "ui/wizard/UDataConvertController.h"

#include <memory>
#include <string>

class TDBObjectFactory;
class TFieldsMapper;
class TItemMapDlg;
class TNItemDestSetOptions;
class TNItemSourceSetOptions;
class TNToNItemMapOptions;
class TTableItemMapDestColumnController;
class TTableItemMapFiledsConfigColumnController;
class TTableItemMapSourceColumnController;

// The item map page of a schema transfer: its source, destination and
// fields columns, each a controller of its own over the same grid and map.
class TNToNItemMapController : public TDataConvertController {
public:
    // The sets are the session's; the factories are the two sides'.
    TNToNItemMapController(TNToNItemMapOptions& map, TNItemSourceSetOptions& sourceSet, TNItemDestSetOptions& destSet,
                           TDBObjectFactory& sourceFactory, TDBObjectFactory& targetFactory);
    ~TNToNItemMapController() override;

    std::string ClassName() const override { return "TNToNItemMapController"; }

    // The column controllers over the page of the package (an item map package).
    void CreateView() override;
    // The map's items rebuilt from the grid, in grid order.
    void UpdateModel() override;
    // The grid from the chosen source tables and the map's items.
    void UpdateView() override;
    // The destination column's checks, then the fields column's.
    bool CheckInput() override;

    void SourceChanged();
    void DestChanged();
    // Created tables in place of "To Be Created"; the outcome columns shown.
    void RefreshAfterRun();

    TTableItemMapSourceColumnController& SourceColumn() const { return *FSource; }
    TTableItemMapDestColumnController& DestColumn() const { return *FDest; }
    TTableItemMapFiledsConfigColumnController& FieldsColumn() const { return *FFields; }
    TFieldsMapper& Mapper() const { return *FMapper; }

private:
    TNToNItemMapOptions& FMap;
    TNItemSourceSetOptions& FSourceSet;
    TNItemDestSetOptions& FDestSet;
    TDBObjectFactory& FSourceFactory;
    TDBObjectFactory& FTargetFactory;
    TItemMapDlg* FPage = nullptr;
    std::unique_ptr<TFieldsMapper> FMapper;
    std::unique_ptr<TTableItemMapSourceColumnController> FSource;
    std::unique_ptr<TTableItemMapDestColumnController> FDest;
    std::unique_ptr<TTableItemMapFiledsConfigColumnController> FFields;
};
