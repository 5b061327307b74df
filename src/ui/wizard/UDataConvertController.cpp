/*
 * Implements the controller's shared flow. InitUI stores the package, has the derived part create
 * its view and wires the view's change callback to ViewChanged. Load and save run this part and
 * its sub-controllers, and turn any failure into a logged error and one uniform exception.
 * Validate chains the view's checks, the model check and the sub-controllers' checks.
 */
#include "ui/wizard/UDataConvertController.h"

#include "log/ULog.h"
#include "model/UDataConvertModel.h"
#include "ui/wizard/UDataConvertView.h"
#include "util/UExceptions.h"

TDataConvertController::~TDataConvertController() = default;

void TDataConvertController::InitUIForSubControllers()
{
    // Only this base version throws. A part that added sub-controllers but did not override it
    // would leave their views uncreated, so the error is raised here.
    if (HasSubControllers())
        throw ETabrelayError("Should inherited InitUIForSubControllers for " + ClassName());
}

void TDataConvertController::InitUI(TUIPackage& package)
{
    // The package is stored before CreateView, because CreateView reaches it through Package and
    // PackageAs, which throw while it is unset.
    FPackage = &package;
    CreateView();
    // The base CreateView makes no view, so the callback is only hooked when a view exists.
    if (FView)
        FView->OnChange = [this](QObject* sender) { ViewChanged(sender); };
    InitUIForSubControllers();
}

TUIPackage& TDataConvertController::Package() const
{
    if (!FPackage)
        throw ETabrelayError(ClassName() + ": no UI package; InitUI must come first");
    return *FPackage;
}

void TDataConvertController::SetView(std::unique_ptr<TDataConvertView> view)
{
    FView = std::move(view);
}

void TDataConvertController::LoadSessionOptions()
{
    try {
        {
            // The suspension ends at the inner brace, so the sub-controllers load with this view's
            // events connected again; if the view was already suspended, this guard does nothing.
            const TDataConvertView::TSuspension suspended(FView.get());
            UpdateView();
        }
        for (const auto& sub : FSubControllers)
            sub->LoadSessionOptions();
    } catch (const std::exception& e) {
        TLog::Global().Error("Class: " + ClassName() + ".LoadSessionOptions, " + e.what());
        throw ETabrelayError("Can not load session");
    }
}

void TDataConvertController::SaveSessionOptions()
{
    try {
        // Sub-controllers save before this part's UpdateModel, the reverse of the load order.
        for (const auto& sub : FSubControllers)
            sub->SaveSessionOptions();
        UpdateModel();
    } catch (const std::exception& e) {
        TLog::Global().Error("Class: " + ClassName() + ".SaveSessionOptions, " + e.what());
        throw ETabrelayError("Can not save session");
    }
}

bool TDataConvertController::Validate()
{
    if (FView && !FView->Validate())
        return false;
    if (!CheckInput())
        return false;
    for (const auto& sub : FSubControllers)
        if (!sub->Validate())
            return false;
    return true;
}

void TDataConvertController::SaveAndNotify()
{
    SaveSessionOptions();
    // A null sender marks a change made by code, not by a control.
    NotifyChanged(nullptr);
}

void TDataConvertController::ViewChanged(QObject* sender)
{
    UpdateModel();
    NotifyChanged(sender);
}

void TDataConvertController::NotifyChanged(QObject* sender)
{
    // With no owner listening, the model is not refreshed either.
    if (!OnChange)
        return;
    if (FModel)
        FModel->Refresh();
    OnChange(sender);
}
