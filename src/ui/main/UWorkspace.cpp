#include "ui/main/UWorkspace.h"

#include "ui/main/UDBConvertFormManager.h"

// Owns the form manager and destroys it with the workspace.
TWorkspace::TWorkspace(std::unique_ptr<TDBConvertFormManager> formManager) : FFormManager(std::move(formManager)) {}

TWorkspace::~TWorkspace() = default;
