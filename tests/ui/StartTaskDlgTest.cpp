// The start-task dialog: the wizards and recent sessions it opens, and
// "Do not show on start".
#include "app/UAppSettings.h"
#include "app/UDialogFactory.h"
#include "model/USessionKinds.h"
#include "settings/URegistry.h"
#include "support/TempDir.h"
#include "support/UiTestApp.h"
#include "ui/jobs/UStartTaskDlg.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QToolButton>

namespace {

using TOpened = std::pair<std::string, std::string>;

// Records the wizards opened instead of running them.
class StartTask : public ::testing::Test {
protected:
    // Swaps the factory's wizard launcher for a lambda that appends each (convert type, file) pair
    // to Opened, so tests see which wizard would open without running it. TearDown clears the hook
    // because the lambda captures this, which is gone once the fixture is destroyed.
    void SetUp() override
    {
        UiTestApp();
        TDialogFactory::SetWizard(
            [this](const std::string& type, const std::string& file) { Opened.emplace_back(type, file); });
    }
    void TearDown() override { TDialogFactory::SetWizard(nullptr); }

    // Writes each path under the MRU registry key of that kind's session file setting, with value
    // names "0", "1", "2" in list order. The first test shows that index 0 becomes the top of the
    // menu, so callers pass paths newest first.
    static void SetRecent(const std::string& convertType, const std::vector<std::string>& paths)
    {
        const std::string key = TSessionKinds::GetSessionFileSetting(convertType).MruRegistryKey();
        for (std::size_t i = 0; i < paths.size(); ++i)
            WriteRegString(key, std::to_string(i), paths[i]);
    }

    // Members are built in declaration order and destroyed in reverse, so Home and Dialogs exist
    // before Factory is made and outlive it.
    TIsolatedHome Home;
    TScriptedDialogs Dialogs;
    TDialogFactory Factory;
    // Filled by the wizard hook in call order; the per-control loop clears it before each case.
    std::vector<TOpened> Opened;
};

// Renders each action as "text -> data" so one string shows both the label and the path the action
// carries. In Qt action text a single "&" marks a mnemonic, so the path "/s/R&D.uld" appears as
// "R&&D" in the text but unchanged in the data.
std::vector<std::string> Entries(const QMenu& menu)
{
    std::vector<std::string> entries;
    for (const QAction* a : menu.actions())
        entries.push_back(a->text().toStdString() + " -> " + a->data().toString().toStdString());
    return entries;
}

} // namespace

// Three TableToTable paths and one TableSetToTable path are stored. Each kind's menu keeps the
// stored order, index 0 first. Kinds with no stored paths get empty menus, and the TableSetToTable
// menu is the child named pmSimilarSessions.
TEST_F(StartTask, RecentSessionsOfEachKindMostRecentFirstOpenTheirWizard)
{
    SetRecent("TableToTable", {"/s/newest.uld", "/s/R&D.uld", "/s/oldest.uld"});
    SetRecent("TableSetToTable", {"/s/similar.uls"});
    TStartTaskDlg dialog(Factory);
    EXPECT_EQ(dialog.windowTitle(), "Start a task - Tabrelay");
    EXPECT_EQ(Entries(dialog.RecentMenu("TableToTable")),
              (std::vector<std::string>{"/s/newest.uld -> /s/newest.uld", "/s/R&&D.uld -> /s/R&D.uld",
                                        "/s/oldest.uld -> /s/oldest.uld"}));
    EXPECT_EQ(Entries(dialog.RecentMenu("TableSetToTable")),
              std::vector<std::string>{"/s/similar.uls -> /s/similar.uls"});
    EXPECT_TRUE(dialog.RecentMenu("QueryToTable").actions().isEmpty());
    EXPECT_TRUE(dialog.RecentMenu("TableSetToTableSet").actions().isEmpty());
    EXPECT_EQ(dialog.findChild<QMenu*>("pmSimilarSessions"), &dialog.RecentMenu("TableSetToTable"));

    // The dialog is shown first so that isVisible being false afterwards proves the trigger closed
    // it.
    dialog.show();
    // The second action is the R&D entry. It opens the TableToTable wizard with the unescaped path
    // from the action data and ends the dialog as Accepted.
    dialog.RecentMenu("TableToTable").actions().at(1)->trigger();
    EXPECT_EQ(Opened, (std::vector<TOpened>{{"TableToTable", "/s/R&D.uld"}}));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
}

// Each kind has a text link and a picture. Labels are driven through linkActivated, and the href
// "#" plays no part in which wizard opens. Tool buttons are driven by a mouse click. Either one
// opens its kind's wizard with an empty file name and closes the dialog.
TEST_F(StartTask, EachWizardLinkAndPictureOpensItsWizardEmpty)
{
    struct Case {
        const char* Control;
        const char* ConvertType;
    } cases[] = {
        {"lblWizardTable", "TableToTable"},           {"Image7", "TableToTable"},
        {"lblWizardQuery", "QueryToTable"},           {"Image8", "QueryToTable"},
        {"lblWizardAllTables", "TableSetToTableSet"}, {"Image9", "TableSetToTableSet"},
        {"lblWizardSimilar", "TableSetToTable"},      {"Image4", "TableSetToTable"},
    };
    for (const Case& c : cases) {
        // A fresh dialog and an empty Opened list for each case, so one control's result cannot
        // carry over to the next.
        Opened.clear();
        TStartTaskDlg dialog(Factory);
        dialog.show();
        if (auto* link = dialog.findChild<QLabel*>(c.Control))
            emit link->linkActivated("#");
        else
            QTest::mouseClick(dialog.findChild<QToolButton*>(c.Control), Qt::LeftButton);
        EXPECT_EQ(Opened, (std::vector<TOpened>{{c.ConvertType, ""}})) << c.Control;
        EXPECT_FALSE(dialog.isVisible()) << c.Control;
    }
}

TEST_F(StartTask, DoNotShowOnStartIsWrittenAtOnceAndTheToolButtonStillOpensIt)
{
    // Forces the in-memory flag to "show" whatever an earlier test left. It is set again at the
    // end for the same reason.
    TAppSettings::ShowLaunch = true;
    int shown = 0;
    // Counts the requests to show the start dialog instead of showing it.
    TDialogFactory::SetStartTaskDialog([&shown] { ++shown; });
    {
        TStartTaskDlg dialog(Factory);
        dialog.show();
        auto* check = dialog.findChild<QCheckBox*>("chkNotShow");
        EXPECT_FALSE(check->isChecked());
        QTest::mouseClick(check, Qt::LeftButton);
        // A click writes NotShowLaunch at once, "-1" for checked and "0" for unchecked, while the
        // dialog stays open.
        EXPECT_EQ(ReadRegString(TAppSettings::RegKey, "NotShowLaunch"), "-1");
    }
    // The next start reads the setting: no dialog at start, the button still works.
    TAppSettings::ShowLaunch = true;
    // Load replaces the true set just above with the stored setting. After that, ShowStartTaskOnce
    // shows nothing, while ShowStartTask, the path the tool button uses, still shows the dialog
    // once.
    TAppSettings::Load();
    TDialogFactory nextStart;
    nextStart.ShowStartTaskOnce();
    EXPECT_EQ(shown, 0);
    nextStart.ShowStartTask();
    EXPECT_EQ(shown, 1);

    // A new dialog reads the stored value into the check box when it is built, before show.
    TStartTaskDlg again(Factory);
    auto* check = again.findChild<QCheckBox*>("chkNotShow");
    EXPECT_TRUE(check->isChecked());
    again.show();
    QTest::mouseClick(check, Qt::LeftButton);
    EXPECT_EQ(ReadRegString(TAppSettings::RegKey, "NotShowLaunch"), "0");
    // Clears the hook because it captures the local counter by reference.
    TDialogFactory::SetStartTaskDialog(nullptr);
    TAppSettings::ShowLaunch = true;
}
