/*
 * Passes each TFormManager call straight to the pager it holds, adding nothing.
 */
#include "ui/main/UMDIFormManager.h"

#include "ui/main/UMDIPager.h"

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
