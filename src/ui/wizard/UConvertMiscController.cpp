/*
 * Moves the allowed error count and the log file between TConvertMiscOptions and the misc view. A
 * new view gets the options' error count and the default log file for the current time. UpdateView
 * shows the options' own log file instead.
 */
#include "ui/wizard/UConvertMiscController.h"

#include "model/UConvertMiscOptions.h"
#include "ui/wizard/UConvertMiscView.h"
#include "ui/wizard/UMiscUIPackage.h"

#include <chrono>

TConvertMiscController::TConvertMiscController(TConvertMiscOptions& misc) : TDataConvertController(&misc), FMisc(misc)
{
}

void TConvertMiscController::CreateView()
{
    auto view = std::make_unique<TConvertMiscView>(PackageAs<TMiscUIPackage>());
    {
        const TDataConvertView::TSuspension suspended(view.get());
        view->SetErrorsToAllow(FMisc.ErrorsToAllow);
        view->ShowLogFile(TConvertMiscOptions::DefaultLogFile(std::chrono::system_clock::now()));
    }
    SetView(std::move(view));
}

void TConvertMiscController::UpdateModel()
{
    // Both values are read back from the view as they stand.
    const auto& view = ViewAs<TConvertMiscView>();
    FMisc.ErrorsToAllow = view.ErrorsToAllow();
    FMisc.LogFile = view.LogFile();
}

void TConvertMiscController::UpdateView()
{
    auto& view = ViewAs<TConvertMiscView>();
    view.SetErrorsToAllow(FMisc.ErrorsToAllow);
    view.ShowLogFile(FMisc.LogFile);
}
