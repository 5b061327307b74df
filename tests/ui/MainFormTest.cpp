#include "ui/UMainForm.h"

#include <gtest/gtest.h>

#include <QApplication>

TEST(MainForm, IsTitledTabrelay)
{
    int argc = 1;
    char name[] = "ui_test";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    TMainForm form;
    form.show();
    EXPECT_EQ(form.windowTitle(), "Tabrelay");
    EXPECT_TRUE(form.isVisible());
}
