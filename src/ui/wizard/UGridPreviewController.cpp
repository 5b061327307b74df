/*
 * Creates the preview view over the preview package, and on each UpdateView redraws it from the
 * borrowed source and destination options.
 */
#include "ui/wizard/UGridPreviewController.h"

#include "ui/wizard/UGridPreviewView.h"
#include "ui/wizard/UPreviewUIPackage.h"

void TGridPreviewController::CreateView()
{
    SetView(std::make_unique<TGridPreviewView>(PackageAs<TPreviewUIPackage>()));
}

void TGridPreviewController::UpdateView()
{
    ViewAs<TGridPreviewView>().Show(FSource, FDest);
}
