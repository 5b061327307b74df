#include "ui/wizard/UShowDataSourceController.h"

#include "log/UMessageBox.h"
#include "model/USourceOptions.h"
#include "ui/common/UOverrideCursor.h"
#include "ui/wizard/UShowDataSourceUIPackage.h"
#include "ui/wizard/UShowDataSourceView.h"
#include "ui/wizard/USourceController.h"

TShowDataSourceController::TShowDataSourceController(TSourceOptions& source, std::unique_ptr<TSourceController> origin)
    : TDataConvertController(&source), FSource(source), FOrigin(AddSubController(std::move(origin)))
{
}

void TShowDataSourceController::CreateView()
{
    SetView(std::make_unique<TShowDataSourceView>(PackageAs<TShowDataSourceUIPackage>()));
}

void TShowDataSourceController::InitUIForSubControllers()
{
    FOrigin.InitUI(PackageAs<TShowDataSourceUIPackage>().Origin());
    FOrigin.OnChange = [this](QObject* sender) { OriginChanged(sender); };
}

void TShowDataSourceController::UpdateView()
{
    ViewAs<TShowDataSourceView>().ShowSample(FSource.OriginColumnNames(), FSource.SampleRows());
}

bool TShowDataSourceController::OriginChanged(QObject* sender)
{
    ViewAs<TShowDataSourceView>().ClearSample();
    // No table chosen yet: nothing to read.
    if (FSource.GetItemName().empty())
        return true;
    try {
        const TOverrideCursor busy(Qt::WaitCursor);
        NotifyChanged(sender);
    } catch (const std::exception& e) {
        ShowMessageBox(e.what());
        return false;
    }
    // A query the database refused leaves the source without columns; the
    // user reads why.
    if (!FSource.SampleError().empty()) {
        ShowMessageBox(FSource.SampleError());
        return false;
    }
    UpdateView();
    return true;
}

bool TShowDataSourceController::CheckInput()
{
    // The origin's own checks ("Please input query.") come before a read
    // that would only fail on what they refuse.
    if (!FOrigin.Validate())
        return false;
    if (!FOrigin.Pending())
        return true;
    FOrigin.SaveSessionOptions();
    return OriginChanged(nullptr);
}
