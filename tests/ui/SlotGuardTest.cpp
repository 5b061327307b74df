#include "support/UiTestApp.h"
#include "ui/common/USlotGuard.h"
#include "util/UExceptions.h"

#include <gtest/gtest.h>

#include <QAction>

#include <QPushButton>
#include <QTest>

// An error in a slot is reported and the event loop goes on, whether the slot
// was guarded or the error escaped to the application object.
TEST(SlotGuard, ErrorsOfSlotsAreReportedAndNeverEscape)
{
    UiTestApp();
    TScriptedDialogs dialogs;

    QAction guarded;
    QObject::connect(&guarded, &QAction::triggered, Guarded([] { throw ETabrelayError("guarded failure"); }));
    guarded.trigger();

    QPushButton bare;
    QObject::connect(&bare, &QPushButton::clicked, [] { throw ETabrelayError("bare failure"); });
    bare.show();
    QTest::mouseClick(&bare, Qt::LeftButton);

    EXPECT_EQ(dialogs.Reports, (std::vector<std::string>{"guarded failure", "bare failure"}));
}
