#include "support/UiTestApp.h"
#include "ui/UMainForm.h"

#include <gtest/gtest.h>

TEST(MainForm, IsTitledTabrelay)
{
    UiTestApp();
    TMainForm form;
    form.show();
    EXPECT_EQ(form.windowTitle(), "Tabrelay");
    EXPECT_TRUE(form.isVisible());
}
