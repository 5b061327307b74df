/*
 * Activation, counting and closing of child forms go straight to the held pager.
 */
#include "ui/UMDIFormManager.h"

#include "ui/UMDIPager.h"

void TMDIFormManager::ActivateForm(int index)
{
    FPager.Activate(index);
}

int TMDIFormManager::FormCount() const
{
    return FPager.ChildCount();
}

bool TMDIFormManager::CloseAll()
{
    return FPager.CloseAll();
}
