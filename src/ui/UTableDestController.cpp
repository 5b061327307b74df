#include "ui/UTableDestController.h"

#include "db/UDBDictionary.h"
#include "db/UDBObjectFactory.h"
#include "model/USourceOptions.h"
#include "model/UTableDestOptions.h"
#include "ui/UQtText.h"
#include "ui/USqlForm.h"
#include "ui/UTableDestUIPackage.h"
#include "ui/UTableDestView.h"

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
    if (!view.SelectTable(FSource.GetItemName()))
        return;
    view.LoadUpdateKeys();
    ViewChanged(nullptr);
}

void TTableDestController::ViewResult(QWidget& owner)
{
    // A window of the wizard's own: the main window's children cannot be
    // reached while the wizard is open.
    auto* form = new TSqlForm(FTargetFactory, TSqlSide::Target, &owner);
    form->setWindowFlag(Qt::Window);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->SetSqlText(ToQString(FTargetFactory.GetDictionary().GetSelectAllSql(FDest.Schema(), FDest.Table())));
    form->resize(800, 500);
    form->show();
    form->Run();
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
    view.LoadTables();
    view.SelectTable(FDest.Table());
    view.SetLoadType(FDest.ImportMode());
    view.LoadUpdateKeys();
    view.SetUpdateKey(FDest.UpdateKey());
}
