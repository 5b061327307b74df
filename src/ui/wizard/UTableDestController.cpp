/*
 * Keeps the destination table options and the table view in step. UpdateView pushes schema, table,
 * load type and update key into the view in dependency order, and UpdateModel copies the four
 * back. The view is handed the source options, which a schema change and "Create New Table" rely
 * on. SourceChanged makes the table follow the source's name.
 */
#include "ui/wizard/UTableDestController.h"

#include "db/UDBDictionary.h"
#include "db/UDBObjectFactory.h"
#include "model/USourceOptions.h"
#include "model/UTableDestOptions.h"
#include "ui/common/UQtText.h"
#include "ui/sql/UTableResultWindow.h"
#include "ui/wizard/UTableDestUIPackage.h"
#include "ui/wizard/UTableDestView.h"

TTableDestController::TTableDestController(TTableDestOptions& dest, TSourceOptions& source,
                                           TDBObjectFactory& targetFactory, TDBObjectFactory& sourceFactory)
    : TDataConvertController(&dest), FDest(dest), FSource(source), FTargetFactory(targetFactory),
      FSourceFactory(sourceFactory)
{
}

void TTableDestController::CreateView()
{
    auto view = std::make_unique<TTableDestView>(PackageAs<TTableDestUIPackage>(), FTargetFactory, FSourceFactory);
    view->SetSource(FSource);
    SetView(std::move(view));
}

void TTableDestController::SourceChanged()
{
    auto& view = ViewAs<TTableDestView>();
    // Letter case is ignored. When the target has no such table, the current choice and its keys
    // stay as they are.
    if (!view.SelectTable(FSource.GetItemName()))
        return;
    view.LoadUpdateKeys();
    // SelectTable does not reload the keys, so the reload and the change notice happen here.
    ViewChanged(nullptr);
}

void TTableDestController::ViewResult(QWidget& owner)
{
    // Reads the model, not the view, so choices not yet saved by UpdateModel are not used.
    ShowTableResult(FTargetFactory, FDest.Schema(), FDest.Table(), owner);
}

void TTableDestController::UpdateModel()
{
    const auto& view = ViewAs<TTableDestView>();
    FDest.SetSchema(view.Schema());
    FDest.SetTable(view.Table());
    FDest.SetImportMode(view.LoadType());
    FDest.SetUpdateKey(view.UpdateKey());
}

void TTableDestController::UpdateView()
{
    auto& view = ViewAs<TTableDestView>();
    view.SetSchema(FDest.Schema());
    // The table list depends on the schema and the key list on the table, hence this order.
    view.LoadTables();
    view.SelectTable(FDest.Table());
    view.SetLoadType(FDest.ImportMode());
    view.LoadUpdateKeys();
    view.SetUpdateKey(FDest.UpdateKey());
}
