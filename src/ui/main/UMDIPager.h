#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTabBar;
class QWidget;

// Keeps the tab strip in step with the child windows of the work area: one
// tab per child, in the order they were opened. Clicking a tab brings its
// child to the front; a tab's context menu closes or renames it.
class TMDIPager : public QObject {
    Q_OBJECT
public:
    TMDIPager(QMdiArea& area, QTabBar& tabs, QObject* parent = nullptr);

    // Creates the child, shows it maximised with a tab of the caption. A
    // child that cannot be created is reported and nothing is added.
    QWidget* AddChild(const std::function<QWidget*()>& create, const QString& caption);

    int ChildCount() const { return static_cast<int>(FChildren.size()); }
    QWidget* Child(int index) const;
    int ActiveIndex() const;
    void Activate(int index);
    // False when the child kept itself open (unsaved work, say).
    bool Close(int index);
    // Closes every child, last first; stops at the first that stays open.
    bool CloseAll();
    // A name blank after trimming changes nothing; otherwise the tab and the
    // child take it as typed.
    bool Rename(int index, const QString& name);

private:
    void ChildGone(QMdiSubWindow* window);
    void ShowTabMenu(const QPoint& at);
    int IndexOf(QMdiSubWindow* window) const;

    QMdiArea& FArea;
    QTabBar& FTabs;
    QMenu* FMenu;
    // Index i belongs to tab i. A child leaves the list when it is
    // destroyed, so no entry ever dangles.
    std::vector<QMdiSubWindow*> FChildren;
};
