/*
 * Builds the grid preview view from the preview package and draws the source and destination
 * options in it on every UpdateView.
 */
#include "ui/UGridPreviewController.h"

#include "ui/UGridPreviewView.h"
#include "ui/UPreviewUIPackage.h"

void TGridPreviewController::CreateView()
{
    SetView(std::make_unique<TGridPreviewView>(PackageAs<TPreviewUIPackage>()));
}

void TGridPreviewController::UpdateView()
{
    ViewAs<TGridPreviewView>().Show(FSource, FDest);
}
