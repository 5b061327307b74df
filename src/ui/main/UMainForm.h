#pragma once

#include "app/UDialogFactory.h"
#include "ui/common/UDBFacade.h"

#include <QMainWindow>

#include <map>
#include <memory>
#include <string>

class QAction;
class QComboBox;
class QLabel;
class QMdiArea;
class QMenu;
class QTabBar;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class TDBConvertFormManager;
class TDBObjectFactory;
class TDBObjectView;
class TDBToDBLogonForm;
class TMDIPager;
class TWorkspace;

// The main window: the logon state of both databases, the object trees of
// each side, the child windows in tabs, and the actions that start
// transfers, SQL windows and the tools.
class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    TMainForm(TDBObjectFactory& source, TDBObjectFactory& target, QWidget* parent = nullptr);
    ~TMainForm() override;

    bool IsLoggedOn() const;
    TDBConvertFormManager& FormManager() const;
    TMDIPager& Pager() const { return *FPager; }
    TDBObjectView& SourceView() const { return *FSourceView; }
    TDBObjectView& TargetView() const { return *FTargetView; }
    TDBToDBLogonForm& LogonForm() const { return *FLogonForm; }

    void actLogonExecute();
    // False when logged on still: a child kept its unsaved work, or a
    // connection would not close.
    bool actLogoffExecute();
    // A wizard of the convert type loads the session file and runs it.
    void OpenSessionFile(const std::string& convertType, const std::string& path);
    void ViewTableData(bool source);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct TSide {
        QWidget* Page;
        QLabel* SchemaLabel;
        QComboBox* SchemaBox;
        QTreeWidget* Tree;
        QMenu* TreeMenu;
    };

    QAction* NewAction(const char* name, const QString& caption, std::function<void()> work);
    void CreateActions();
    void CreateMenus();
    void CreateToolBar();
    void CreateWorkArea();
    TSide CreateSide(const char* side, const QString& caption);
    QToolButton* NewDropDownButton(const char* name, const QString& caption, const QString& hint, QMenu* menu);
    void FormShow();
    void EnableActions(bool loggedOn);
    void OpenSessionDialog(const std::string& convertType, const QString& filter);
    void OpenSqlFile(bool source);
    void OpenUrl(const QString& url, const QString& what);
    void ApplyToFocusedText(const char* method);
    // Side by side in one row (Qt::Vertical) or stacked (Qt::Horizontal).
    void TileChildren(Qt::Orientation orientation);

    TDBFacade FSource;
    TDBFacade FTarget;
    TDialogFactory FDialogs;
    std::map<std::string, QAction*> FActions;
    QAction* Action(const std::string& name) const { return FActions.at(name); }

    QTabWidget* pgDBs = nullptr;
    TSide FSourceSide{};
    TSide FTargetSide{};
    QMdiArea* FArea = nullptr;
    QTabBar* pgcChild = nullptr;
    QMenu* FOpenSessionMenu = nullptr;
    QMenu* FSqlFileMenu = nullptr;
    std::vector<QToolButton*> FLogonButtons;

    TMDIPager* FPager = nullptr;
    std::unique_ptr<TWorkspace> FWorkspace;
    TDBObjectView* FSourceView = nullptr;
    TDBObjectView* FTargetView = nullptr;
    TDBToDBLogonForm* FLogonForm = nullptr;
    bool FShown = false;
};
