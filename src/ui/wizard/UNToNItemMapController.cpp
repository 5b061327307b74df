/*
 * Runs the many-to-many item map page. CreateView takes the page from the bound item map package
 * and builds a fields mapper plus three column controllers (source, destination, fields) over that
 * page and the same map options. The other methods call those controllers in fixed orders.
 * UpdateModel rebuilds the map's items from the grid, and SourceChanged, DestChanged and
 * RefreshAfterRun all end with it, so the options match what the column controllers wrote.
 * CreateView must run before any other method, since they dereference the page and the controllers
 * without checks.
 */
#include "ui/wizard/UNToNItemMapController.h"

#include "model/UNItemDestSetOptions.h"
#include "model/UNItemSourceSetOptions.h"
#include "model/UNToNItemMapOptions.h"
#include "model/USchemaContainOptions.h"
#include "model/UTableDestOptions.h"
#include "model/UTableItemMapDestColumnOptions.h"
#include "ui/wizard/UFieldsMapper.h"
#include "ui/wizard/UItemMapDlg.h"
#include "ui/wizard/UItemMapGridModel.h"
#include "ui/wizard/UItemMapUIPackage.h"
#include "ui/wizard/UTableItemMapDestColumnController.h"
#include "ui/wizard/UTableItemMapFiledsConfigColumnController.h"
#include "ui/wizard/UTableItemMapSourceColumnController.h"
#include "util/UExceptions.h"

#include <QTableView>

using TGrid = TItemMapGridModel;

namespace {

// Narrows a reference to a required subclass or throws ETabrelayError naming both the need and the
// found ClassName. For example, a destination container that is not a TSchemaContainOptions stops
// CreateView with "...needs a schema destination, not " and that class's name.
template <class T, class From> T& As(From& from, const char* what)
{
    auto* to = dynamic_cast<T*>(&from);
    if (!to)
        throw ETabrelayError(std::string("TNToNItemMapController needs ") + what + ", not " + from.ClassName());
    return *to;
}

} // namespace

TNToNItemMapController::TNToNItemMapController(TNToNItemMapOptions& map, TNItemSourceSetOptions& sourceSet,
                                               TNItemDestSetOptions& destSet, TDBObjectFactory& sourceFactory,
                                               TDBObjectFactory& targetFactory)
    : TDataConvertController(&map), FMap(map), FSourceSet(sourceSet), FDestSet(destSet), FSourceFactory(sourceFactory),
      FTargetFactory(targetFactory)
{
}

void TNToNItemMapController::CreateView()
{
    // Page is null when the package was bound to a form that is not a TItemMapDlg.
    FPage = PackageAs<TItemMapUIPackage>().Page;
    if (!FPage)
        throw ETabrelayError("TNToNItemMapController: the item map package is bound to no item map page");
    // The mapper is made first because the fields column controller takes it by reference. The
    // destination options must be table destinations, and the mapper is given the page's top-level
    // window.
    FMapper = std::make_unique<TFieldsMapper>(FSourceSet.SourceOptions(),
                                              As<TTableDestOptions>(FDestSet.DestOptions(), "table destinations"),
                                              FPage->window());
    FSource = std::make_unique<TTableItemMapSourceColumnController>(FMap, FSourceSet, *FPage, FSourceFactory);
    FDest = std::make_unique<TTableItemMapDestColumnController>(
        FMap, As<TSchemaContainOptions>(FDestSet.Container(), "a schema destination"), *FPage, FTargetFactory);
    FFields = std::make_unique<TTableItemMapFiledsConfigColumnController>(
        As<TTableItemMapDestColumnOptions>(FMap.DestColumns(), "table map options"), FSourceSet, FDestSet, *FPage,
        *FMapper);
}

TNToNItemMapController::~TNToNItemMapController() = default;

void TNToNItemMapController::UpdateModel()
{
    // Cleared and refilled with one item per grid row, in grid order: the include check, the
    // source text and the destination text. An empty grid leaves the map with no items.
    FMap.Items.clear();
    for (int row = 0; row < FPage->Items->rowCount(); ++row)
        FMap.Items.push_back({FPage->Items->Checked(row, TGrid::colInclude), FPage->Items->Text(row, TGrid::colSource),
                              FPage->Items->Text(row, TGrid::colDest)});
}

void TNToNItemMapController::UpdateView()
{
    // The source rows are refilled from the chosen tables before any column draws over them.
    FSource->FillFromSource();
    FSource->UpdateView();
    FDest->UpdateView();
    FFields->UpdateView();
}

bool TNToNItemMapController::CheckInput()
{
    // Short-circuit: the fields column is checked only when the destination column passes.
    return FDest->CheckInput() && FFields->CheckInput();
}

void TNToNItemMapController::SourceChanged()
{
    // The order matters: first the source rows, then automatic destinations for them, then field
    // maps for the resulting pairs.
    FSource->FillFromSource();
    FDest->MapAutomatically();
    FFields->RefreshMaps();
    UpdateModel();
}

void TNToNItemMapController::DestChanged()
{
    // The destination column reacts first, so that the field maps are refreshed against the new
    // destinations.
    FDest->DestChanged();
    FFields->RefreshMaps();
    UpdateModel();
}

void TNToNItemMapController::RefreshAfterRun()
{
    // After the destination column refreshes, the map is resynced and the outcome and rows columns
    // are unhidden.
    FDest->RefreshAfterRun();
    UpdateModel();
    FPage->grdTables->setColumnHidden(TGrid::colResult, false);
    FPage->grdTables->setColumnHidden(TGrid::colRows, false);
}
