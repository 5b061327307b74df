/*
 * Applies load, save and validation to each added controller in the order they were added.
 * ValidateAll stops at the first controller whose check fails, so the controllers after it are not
 * checked.
 */
#include "ui/wizard/UConvertSessionFormMapper.h"

#include "ui/wizard/UDataConvertController.h"

void TConvertSessionFormMapper::LoadAll()
{
    for (TDataConvertController* controller : FControllers)
        controller->LoadSessionOptions();
}

void TConvertSessionFormMapper::SaveAll()
{
    for (TDataConvertController* controller : FControllers)
        controller->SaveSessionOptions();
}

bool TConvertSessionFormMapper::ValidateAll()
{
    for (TDataConvertController* controller : FControllers)
        if (!controller->Validate())
            return false;
    return true;
}
