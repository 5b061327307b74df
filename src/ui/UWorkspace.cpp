/*
 * Takes ownership of the form manager passed to its constructor.
 */
#include "ui/UWorkspace.h"

#include "ui/UDBConvertFormManager.h"

TWorkspace::TWorkspace(std::unique_ptr<TDBConvertFormManager> formManager) : FFormManager(std::move(formManager)) {}

TWorkspace::~TWorkspace() = default;
