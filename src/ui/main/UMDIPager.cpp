/*
 * Pairs a QTabBar with a QMdiArea by keeping a list of sub-windows whose index matches the tab
 * index. AddChild and ChildGone edit the list and the tab bar together, so the two keep the same
 * count. Clicks and the context menu go from the tab bar to Activate, Close and Rename, and
 * activation in the area flows back to the current tab.
 */
#include "ui/main/UMDIPager.h"

#include "log/ULog.h"
#include "log/UMessageBox.h"
#include "settings/UHelpSettings.h"
#include "ui/common/USlotGuard.h"
#include "ui/main/UTabRenameDlg.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTabBar>

#include <algorithm>
#include <exception>

TMDIPager::TMDIPager(QMdiArea& area, QTabBar& tabs, QObject* parent)
    : QObject(parent), FArea(area), FTabs(tabs), FMenu(new QMenu(&tabs))
{
    FTabs.setObjectName("pgcChild");
    FTabs.setAccessibleName("Child windows");
    FTabs.setMovable(false);
    FTabs.setExpanding(false);
    FTabs.setContextMenuPolicy(Qt::CustomContextMenu);
    FTabs.hide();
    FMenu->setObjectName("pmTab");
    // The menu acts on the current tab; ShowTabMenu makes the clicked tab current before showing
    // it.
    FMenu->addAction("Close", Guarded([this] { Close(FTabs.currentIndex()); }))->setObjectName("mniCloseTab");
    FMenu
        ->addAction("Rename", Guarded([this] {
                        const int index = FTabs.currentIndex();
                        if (auto name = TTabRenameDlg::Ask(FTabs.tabText(index), FTabs.window()))
                            Rename(index, *name);
                    }))
        ->setObjectName("mniRenameTab");

    connect(&FTabs, &QTabBar::tabBarClicked, this, [this](int index) { GuardedCall([&] { Activate(index); }); });
    connect(&FTabs, &QTabBar::customContextMenuRequested, this,
            [this](const QPoint& at) { GuardedCall([&] { ShowTabMenu(at); }); });
    // A child brought to the front another way (the "Window" menu) selects its tab.
    connect(&FArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
        const int index = IndexOf(window);
        // A window not in the list gives -1 from IndexOf and leaves the current tab alone.
        if (index >= 0)
            FTabs.setCurrentIndex(index);
    });
}

QWidget* TMDIPager::AddChild(const std::function<QWidget*()>& create, const QString& caption)
{
    QWidget* form = nullptr;
    try {
        // A thrown exception is logged and then handled like a null result.
        form = create();
    } catch (const std::exception& e) {
        TLog::Global().Error(e.what());
    }
    if (!form) {
        const std::string address = THelpSettings::SupportEmail();
        AskMessageBox(
            {"System Error",
             "Form create error, please send mail to " + (address.empty() ? "your support contact" : address) + "!",
             TMessageKind::Error, TMessageButtons::Ok});
        return nullptr;
    }
    form->setWindowTitle(caption);
    QMdiSubWindow* window = FArea.addSubWindow(form);
    // Closing deletes the sub-window, and its destroyed signal then removes its entry.
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Bound to the tab strip: when the main window goes, the strip may go
    // before its children.
    connect(window, &QObject::destroyed, &FTabs, [this, window] { ChildGone(window); });
    FChildren.emplace_back(window);
    FTabs.addTab(caption);
    FTabs.show();
    window->showMaximized();
    // The new child is last in the list, so its tab is the last one.
    Activate(ChildCount() - 1);
    return form;
}

QWidget* TMDIPager::Child(int index) const
{
    if (index < 0 || index >= ChildCount())
        return nullptr;
    return FChildren[index]->widget();
}

int TMDIPager::ActiveIndex() const
{
    return FTabs.currentIndex();
}

void TMDIPager::Activate(int index)
{
    if (index < 0 || index >= ChildCount())
        return;
    FTabs.setCurrentIndex(index);
    FArea.setActiveSubWindow(FChildren[index]);
}

bool TMDIPager::Close(int index)
{
    if (index < 0 || index >= ChildCount())
        return true;
    QMdiSubWindow* window = FChildren[index];
    // close() returns false when the child ignored the close event; the list and tabs stay as they
    // were.
    if (!window->close())
        return false;
    // Its deletion comes later, from the event loop: the tab goes now.
    ChildGone(window);
    // When the later destroyed signal reaches ChildGone, the window is no longer listed and that
    // call returns at once.
    return true;
}

bool TMDIPager::CloseAll()
{
    // Last first, so the indices of the children not yet closed do not shift as entries are
    // erased.
    for (int i = ChildCount() - 1; i >= 0; --i)
        if (!Close(i))
            return false;
    return true;
}

bool TMDIPager::Rename(int index, const QString& name)
{
    if (index < 0 || index >= ChildCount() || name.trimmed().isEmpty())
        return false;
    FTabs.setTabText(index, name);
    if (QWidget* child = Child(index))
        child->setWindowTitle(name);
    return true;
}

void TMDIPager::ChildGone(QMdiSubWindow* window)
{
    const auto it = std::find(FChildren.begin(), FChildren.end(), window);
    // Not found is the normal case for the second call about a window that Close already removed.
    if (it == FChildren.end())
        return;
    const int removed = static_cast<int>(it - FChildren.begin());
    FChildren.erase(it);
    FTabs.removeTab(removed);
    // With three children before the removal, closing index 0 activates index 1 (the new last),
    // and closing index 2 also activates index 1.
    if (FChildren.empty()) {
        FTabs.hide();
        return;
    }
    // The tab before the closed one, or the last when the first closed.
    Activate(removed == 0 ? ChildCount() - 1 : removed - 1);
}

void TMDIPager::ShowTabMenu(const QPoint& at)
{
    const int index = FTabs.tabAt(at);
    // A right-click outside any tab shows no menu.
    if (index < 0)
        return;
    Activate(index);
    FMenu->popup(FTabs.mapToGlobal(at));
}

int TMDIPager::IndexOf(QMdiSubWindow* window) const
{
    for (int i = 0; i < ChildCount(); ++i)
        if (FChildren[i] == window)
            return i;
    return -1;
}
