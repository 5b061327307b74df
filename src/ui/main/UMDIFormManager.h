#pragma once

#include "ui/main/UFormManager.h"

class TMDIPager;

// Child windows inside the main window's work area, one tab each.
class TMDIFormManager : public TFormManager {
public:
    explicit TMDIFormManager(TMDIPager& pager) : FPager(pager) {}

    void ActivateForm(int index) override;
    int FormCount() const override;
    bool CloseAll() override;

protected:
    TMDIPager& Pager() const { return FPager; }

private:
    TMDIPager& FPager;
};
