/*
 * Drives the item map page of a many-to-many run through three column controllers (source,
 * destination and field config) that share one field mapper. The page grid's rows are copied into
 * the map options. A change of source or destination cascades: refill or remap, refresh the field
 * maps, then read the grid back into the model.
 */
#include "ui/UNToNItemMapController.h"

#include "model/UNItemDestSetOptions.h"
#include "model/UNItemSourceSetOptions.h"
#include "model/UNToNItemMapOptions.h"
#include "model/USchemaContainOptions.h"
#include "model/UTableDestOptions.h"
#include "model/UTableItemMapDestColumnOptions.h"
#include "ui/UFieldsMapper.h"
#include "ui/UItemMapDlg.h"
#include "ui/UItemMapGridModel.h"
#include "ui/UTableItemMapDestColumnController.h"
#include "ui/UTableItemMapFiledsConfigColumnController.h"
#include "ui/UTableItemMapSourceColumnController.h"
#include "util/UExceptions.h"

using TGrid = TItemMapGridModel;

namespace {

template <class T, class From> T& As(From& from, const char* what)
{
    auto* to = dynamic_cast<T*>(&from);
    if (!to)
        throw ETabrelayError(std::string("TNToNItemMapController needs ") + what + ", not " + from.ClassName());
    return *to;
}

} // namespace

// Each option of the wrong kind throws during construction, through As.
TNToNItemMapController::TNToNItemMapController(TNToNItemMapOptions& map, TNItemSourceSetOptions& sourceSet,
                                               TNItemDestSetOptions& destSet, TItemMapDlg& page,
                                               TDBObjectFactory& sourceFactory, TDBObjectFactory& targetFactory)
    : TDataConvertController(&map, page), FMap(map), FPage(page),
      FMapper(std::make_unique<TFieldsMapper>(sourceSet.SourceOptions(),
                                              As<TTableDestOptions>(destSet.DestOptions(), "table destinations"),
                                              page.window())),
      FSource(std::make_unique<TTableItemMapSourceColumnController>(map, sourceSet, page, sourceFactory)),
      FDest(std::make_unique<TTableItemMapDestColumnController>(
          map, As<TSchemaContainOptions>(destSet.Container(), "a schema destination"), page, targetFactory)),
      FFields(std::make_unique<TTableItemMapFiledsConfigColumnController>(
          As<TTableItemMapDestColumnOptions>(map.DestColumns(), "table map options"), sourceSet, destSet, page,
          *FMapper))
{
}

TNToNItemMapController::~TNToNItemMapController() = default;

void TNToNItemMapController::UpdateModel()
{
    // The items are rebuilt from the grid each time, one per row, with the include flag and the
    // source and destination texts. A three-row grid gives three items, checked or not.
    FMap.Items.clear();
    for (int row = 0; row < FPage.Items->rowCount(); ++row)
        FMap.Items.push_back({FPage.Items->Checked(row, TGrid::colInclude), FPage.Items->Text(row, TGrid::colSource),
                              FPage.Items->Text(row, TGrid::colDest)});
}

void TNToNItemMapController::UpdateView()
{
    // Source rows are refilled before the column views, so the destination and field columns show
    // the current rows.
    FSource->FillFromSource();
    FSource->UpdateView();
    FDest->UpdateView();
    FFields->UpdateView();
}

bool TNToNItemMapController::ValidateView()
{
    // The field columns are checked only once the destination column passes.
    return FDest->ValidateView() && FFields->ValidateView();
}

void TNToNItemMapController::SourceChanged()
{
    FSource->FillFromSource();
    // A new source refills the rows, maps the destinations automatically and refreshes the field
    // maps, all before the model reads the grid.
    FDest->MapAutomatically();
    FFields->RefreshMaps();
    UpdateModel();
}

void TNToNItemMapController::DestChanged()
{
    FDest->DestChanged();
    FFields->RefreshMaps();
    UpdateModel();
}

void TNToNItemMapController::RefreshAfterRun()
{
    // After a run only the destination column is refreshed, then the model reads the grid.
    FDest->RefreshAfterRun();
    UpdateModel();
}
