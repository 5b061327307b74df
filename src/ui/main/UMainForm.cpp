/*
 * Builds the main window: the Source and Target database trees on the left, the tab strip and
 * child-window area on the right, and the menus and toolbar over named actions. Actions are
 * created first and registered by name, and the menus, toolbar and tree menus are then built from
 * those names. Logon and logoff switch the actions in LoggedOnActions together with the toolbar
 * drop-downs and two submenus, and hand the trees their factories or clear them. Child windows are
 * opened through the form manager held by the workspace, which closes them before logoff or exit.
 */
#include "ui/main/UMainForm.h"

#include "app/ULibraryVersions.h"
#include "app/UStartUp.h"
#include "db/UDBDictionary.h"
#include "db/UDBObjectFactory.h"
#include "log/UExceptionLog.h"
#include "log/UMessageBox.h"
#include "settings/UHelpSettings.h"
#include "ui/browser/UDBObjectView.h"
#include "ui/common/USlotGuard.h"
#include "ui/common/UUserGuide.h"
#include "ui/logon/UDBToDBLogonForm.h"
#include "ui/main/UDBConvertFormManager.h"
#include "ui/main/UDBInfoDlg.h"
#include "ui/main/UMDIPager.h"
#include "ui/main/UWorkspace.h"
#include "ui/sql/USqlMruList.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <Qsci/qsciglobal.h>

namespace {

// The actions that need both databases; "Logon" is their opposite.
const char* const LoggedOnActions[] = {
    "actLogoff",
    "actTableToTable",
    "actQueryToTable",
    "actTablesToTables",
    "actTablesToTable",
    "actTableToTableSession",
    "actQueryToTableSession",
    "actTablesToTablesSession",
    "actTablesToTableSession",
    "actQuerySource",
    "actQueryTarget",
    "actOpenSourceSql",
    "actOpenTargetSql",
    "actCreateBatchFile",
    "actSourceViewTableData",
    "actTargetViewTableData",
};

// This is passed to QFileDialog as the filter for both Source and Target Sql files.
const char* const SqlFileFilter = "Sql File (*.sql)";

} // namespace

TMainForm::TMainForm(TDBObjectFactory& source, TDBObjectFactory& target, QWidget* parent)
    : QMainWindow(parent), FSource(source, TSqlSide::Source), FTarget(target, TSqlSide::Target)
{
    setObjectName("TMainForm");
    setWindowTitle("Tabrelay");
    // The order matters. CreateSide, called from CreateWorkArea, and the menu and toolbar builders
    // look up actions by the names CreateActions registered. EnableActions below touches the
    // submenus and buttons they create.
    CreateActions();
    CreateWorkArea();
    CreateMenus();
    CreateToolBar();

    FLogonForm = new TDBToDBLogonForm(source, target, this);
    // The pager needs the area and tab bar that CreateWorkArea made.
    FPager = new TMDIPager(*FArea, *pgcChild, this);
    // The workspace owns the form manager that FormManager() returns; that manager is built over
    // the pager.
    FWorkspace = std::make_unique<TWorkspace>(std::make_unique<TDBConvertFormManager>(*FPager, FDialogs, *this));
    // Each view works on the widgets of its own side, built in CreateSide.
    FSourceView =
        new TDBObjectView(FSourceSide.Tree, FSourceSide.SchemaLabel, FSourceSide.SchemaBox, FSourceSide.TreeMenu, this);
    FTargetView =
        new TDBObjectView(FTargetSide.Tree, FTargetSide.SchemaLabel, FTargetSide.SchemaBox, FTargetSide.TreeMenu, this);
    // Requests from a tree take the same path as the View Table Data actions.
    connect(FSourceView, &TDBObjectView::viewTableDataRequested, this, Guarded([this] { ViewTableData(true); }));
    connect(FTargetView, &TDBObjectView::viewTableDataRequested, this, Guarded([this] { ViewTableData(false); }));
    // The window starts logged off: only Logon is enabled among the switched actions.
    EnableActions(false);
    resize(1100, 720);
}

TMainForm::~TMainForm() = default;

TDBConvertFormManager& TMainForm::FormManager() const
{
    return FWorkspace->FormManager();
}

// Logged on only when both sides are connected; one side alone counts as logged off.
bool TMainForm::IsLoggedOn() const
{
    return FSource.IsConnected() && FTarget.IsConnected();
}

// Wraps the work with Guarded before connecting it, and records the action under its name so the
// builders can find it later.
QAction* TMainForm::NewAction(const char* name, const QString& caption, std::function<void()> work)
{
    auto* action = new QAction(caption, this);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, Guarded(std::move(work)));
    FActions[name] = action;
    return action;
}

void TMainForm::CreateActions()
{
    NewAction("actLogon", "Logon", [this] { actLogonExecute(); });
    NewAction("actLogoff", "Logoff", [this] { actLogoffExecute(); });
    // Exit goes through close(), so closeEvent can still keep the window open.
    NewAction("actExit", "Exit", [this] { close(); });
    const struct {
        const char* Name;
        const char* Caption;
        const char* ConvertType;
    } wizards[] = {{"actTableToTable", "Table To Table", "TableToTable"},
                   {"actQueryToTable", "Query To Table", "QueryToTable"},
                   {"actTablesToTables", "Tables To Tables", "TableSetToTableSet"},
                   {"actTablesToTable", "Similar Tables To 1 Table", "TableSetToTable"}};
    // The convert type is copied into a std::string for the lambda, which runs long after the
    // loop. Where OpenSessionFile passes a session path to RunWizard, these actions pass an empty
    // one.
    for (const auto& w : wizards) {
        const std::string type = w.ConvertType;
        NewAction(w.Name, w.Caption, [this, type] { FDialogs.RunWizard(type, ""); });
    }
    const struct {
        const char* Name;
        const char* Caption;
        const char* ConvertType;
        const char* Filter;
    } sessions[] = {
        {"actTableToTableSession", "Table To Table Session", "TableToTable", "Import Table Session File (*.uld)"},
        {"actQueryToTableSession", "Query To Table Session", "QueryToTable", "Import Qeury Session File (*.ulq)"},
        {"actTablesToTablesSession", "Tables To Tables Session", "TableSetToTableSet",
         "Import All Tables Session File (*.ula)"},
        {"actTablesToTableSession", "Similar Tables To 1 Table Session", "TableSetToTable",
         "Import Similar Tables Session File (*.uls)"}};
    // Each session action opens a file dialog with its own filter, then runs the wizard of that
    // type on the chosen file.
    for (const auto& s : sessions) {
        const std::string type = s.ConvertType;
        const QString filter = s.Filter;
        NewAction(s.Name, s.Caption, [this, type, filter] { OpenSessionDialog(type, filter); });
    }
    // The query window is bound to the side passed in, FSource or FTarget.
    NewAction("actQuerySource", "Source DB Sql Query", [this] { FormManager().OpenQueryWindow(FSource); });
    NewAction("actQueryTarget", "Target DB Sql Query", [this] { FormManager().OpenQueryWindow(FTarget); });
    NewAction("actOpenSourceSql", "Open Source Sql File", [this] { OpenSqlFile(true); });
    NewAction("actOpenTargetSql", "Open Target Sql File", [this] { OpenSqlFile(false); });
    NewAction("actCreateBatchFile", "Create Batch File", [this] { FDialogs.ShowBatchFile(); });
    NewAction("actSourceViewTableData", "View Table Data", [this] { ViewTableData(true); });
    NewAction("actTargetViewTableData", "View Table Data", [this] { ViewTableData(false); });

    // Editing keys of the focused text control, wherever it sits.
    const struct {
        const char* Name;
        const char* Caption;
        QKeySequence Keys;
        const char* Method;
    } edits[] = {{"actCut", "Cu&t", QKeySequence("Ctrl+X"), "cut"},
                 {"actCopy", "&Copy", QKeySequence("Ctrl+C"), "copy"},
                 {"actPaste", "&Paste", QKeySequence("Ctrl+V"), "paste"},
                 {"actSelectAll", "Select &All", QKeySequence("Ctrl+A"), "selectAll"},
                 {"actUndo", "&Undo", QKeySequence("Ctrl+Z"), "undo"},
                 {"actDelete", "&Delete", QKeySequence("Del"), "del"}};
    // method points at a string literal from the table, so capturing the pointer stays valid.
    for (const auto& e : edits) {
        const char* method = e.Method;
        QAction* action = NewAction(e.Name, e.Caption, [this, method] { ApplyToFocusedText(method); });
        action->setShortcut(e.Keys);
        // The focused control handles its own keys first; the action serves menus.
        action->setShortcutContext(Qt::WidgetShortcut);
    }
}

// A menu item taken from FActions is the same action used by the toolbar and tree menus, so
// enabling or disabling it updates every place it appears.
void TMainForm::CreateMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName("mmMain");
    QMenu* file = bar->addMenu("&File");
    for (const char* name : {"actTableToTable", "actQueryToTable", "actTablesToTables", "actTablesToTable"})
        file->addAction(Action(name));
    file->addSeparator();
    for (const char* name : {"actQuerySource", "actQueryTarget", "actOpenSourceSql", "actOpenTargetSql"})
        file->addAction(Action(name));
    // Kept in FSqlFileMenu so EnableActions can switch the whole submenu.
    FSqlFileMenu = file->addMenu("Recent Sql Files");
    FSqlFileMenu->setObjectName("mniSqlFileList");
    auto* recent = new TSqlMruList(this);
    recent->AttachMenu(*FSqlFileMenu);
    // A file chosen from the list opens on the side it came with; any side other than Target opens
    // on the Source.
    connect(recent, &TSqlMruList::FileChosen, this, [this](const QString& fileName, TSqlSide side) {
        GuardedCall([&] {
            FormManager().OpenSqlFileWindow(side == TSqlSide::Target ? FTarget : FSource, fileName.toStdString());
        });
    });
    file->addSeparator();
    // Kept in FOpenSessionMenu for EnableActions.
    FOpenSessionMenu = file->addMenu("Open Session");
    FOpenSessionMenu->setObjectName("mniOpenSession");
    for (const char* name :
         {"actTableToTableSession", "actQueryToTableSession", "actTablesToTablesSession", "actTablesToTableSession"})
        FOpenSessionMenu->addAction(Action(name));
    file->addSeparator();
    file->addAction(Action("actExit"));

    QMenu* edit = bar->addMenu("&Edit");
    for (const char* name : {"actUndo", "actCut", "actCopy", "actPaste", "actDelete", "actSelectAll"})
        edit->addAction(Action(name));

    QMenu* database = bar->addMenu("&Database");
    database->addAction(Action("actLogon"));
    database->addAction(Action("actLogoff"));
    database->addSeparator();
    database
        ->addAction("Database Information", this, Guarded([this] {
                        // exec() returns only when the dialog closes, and the dialog is destroyed
                        // at the end of the lambda.
                        TDBInfoDlg dialog(FSource.Factory(), FTarget.Factory(), this);
                        dialog.exec();
                    }))
        ->setObjectName("DatabaseInformation1");

    QMenu* tools = bar->addMenu("&Tools");
    tools->addAction(Action("actCreateBatchFile"));
    tools->addAction("Scheduled Tasks", this, Guarded([this] { FormManager().ShowTaskList(); }))
        ->setObjectName("ScheduledTasks1");

    QMenu* window = bar->addMenu("&Window");
    window->setObjectName("mniWindow");
    // These Window items act on the area's sub-windows directly rather than through the pager.
    window->addAction("&Arrange", FArea, &QMdiArea::tileSubWindows);
    window->addAction("&Cascade", FArea, &QMdiArea::cascadeSubWindows);
    window->addAction("C&lose", FArea, &QMdiArea::closeActiveSubWindow);
    // Minimising leaves the tabs and the list unchanged; a child is only dropped when it is closed
    // or destroyed.
    window->addAction("&Minimize All", this, [this] {
        for (QMdiSubWindow* w : FArea->subWindowList())
            w->showMinimized();
    });
    window->addAction("Tile &Horizontally", this, [this] { TileChildren(Qt::Horizontal); });
    window->addAction("&Tile Vertically", this, [this] { TileChildren(Qt::Vertical); });

    QMenu* help = bar->addMenu("&Help");
    help->addAction("Content", this, Guarded([] { OpenUserGuide(""); }))->setObjectName("Content1");
    help->addAction("Show Log", this, Guarded([this] { FormManager().ShowLog(); }))->setObjectName("ShowLog1");
    help->addAction("Open Exception File", this, Guarded([this] {
                        // The file is checked first, so a missing file gets its own message
                        // instead of OpenUrl's could-not-open message.
                        const std::string path = ExceptionLogPath("Tabrelay");
                        if (!QFileInfo::exists(QString::fromStdString(path)))
                            ShowMessageBox("No error has been logged yet: \"" + path + "\" does not exist.");
                        else
                            OpenUrl(QUrl::fromLocalFile(QString::fromStdString(path)).toString(), "exception file");
                    }))
        ->setObjectName("OpenExceptionFile1");
    help->addSeparator();
    help->addAction("Homepage", this, Guarded([this] {
                        // An empty setting is told apart from a failed launch, and the message
                        // names the config file to edit.
                        if (THelpSettings::Homepage().empty())
                            ShowMessageBox("No homepage is configured: set \"Homepage\" in section [Help] of \"" +
                                           ConfigIniPath() + "\".");
                        else
                            OpenUrl(QString::fromStdString(THelpSettings::Homepage()), "homepage");
                    }))
        ->setObjectName("Home1");
    help->addAction("Support Email", this, Guarded([this] {
                        if (THelpSettings::SupportEmail().empty())
                            ShowMessageBox("No support address is configured: set \"SupportEmail\" in section "
                                           "[Help] of \"" +
                                           ConfigIniPath() + "\".");
                        else
                            OpenUrl("mailto:" + QString::fromStdString(THelpSettings::SupportEmail()), "support email");
                    }))
        ->setObjectName("SupportEmail1");
    help->addAction("Check Update", this, Guarded([] {
                        // This only reports the installed version; nothing is fetched.
                        AskMessageBox({"Check Update",
                                       std::string("Tabrelay ") + TABRELAY_VERSION +
                                           " is installed. This version does not look for updates over the network.",
                                       TMessageKind::Information, TMessageButtons::Ok});
                    }))
        ->setObjectName("mniCheckUpdate1");
    help->addAction("About Tabrelay", this, Guarded([] {
                        // The text lists Qt's run-time version, the QScintilla version it was
                        // built with, and whatever CoreLibraryVersions returns.
                        AskMessageBox(
                            {"About Tabrelay",
                             std::string("Tabrelay ") + TABRELAY_VERSION +
                                 "\nMoves tables and queries from Oracle into PostgreSQL.\n\nLibraries:\nQt " +
                                 qVersion() + "\nQScintilla " + QSCINTILLA_VERSION_STR + "\n" + CoreLibraryVersions(),
                             TMessageKind::Information, TMessageButtons::Ok});
                    }))
        ->setObjectName("About1");
}

// With a menu, a click opens it at once (InstantPopup). Without one the button is plain, and its
// clicked signal has to be connected, as for Task.
QToolButton* TMainForm::NewDropDownButton(const char* name, const QString& caption, const QString& hint, QMenu* menu)
{
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolTip(hint);
    button->setAccessibleName(hint);
    if (menu) {
        button->setMenu(menu);
        button->setPopupMode(QToolButton::InstantPopup);
    }
    return button;
}

void TMainForm::CreateToolBar()
{
    QToolBar* bar = addToolBar("Main");
    bar->setObjectName("tlbMain");
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // widgetForAction gives the tool button made for the action, so that button can carry its own
    // object name.
    bar->addAction(Action("actLogon"));
    bar->widgetForAction(Action("actLogon"))->setObjectName("btnLogon");
    bar->addAction(Action("actLogoff"));
    bar->widgetForAction(Action("actLogoff"))->setObjectName("btnLogoff");
    bar->addSeparator();

    auto* pmExport = new QMenu(this);
    pmExport->setObjectName("pmExport");
    for (const char* name : {"actTableToTable", "actQueryToTable", "actTablesToTables", "actTablesToTable"})
        pmExport->addAction(Action(name));
    auto* pmQuery = new QMenu(this);
    pmQuery->setObjectName("pmQuery");
    pmQuery->addAction(Action("actQuerySource"));
    pmQuery->addAction(Action("actQueryTarget"));
    auto* pmSession = new QMenu(this);
    pmSession->setObjectName("pmSession");
    for (const char* name :
         {"actTableToTableSession", "actQueryToTableSession", "actTablesToTablesSession", "actTablesToTableSession"})
        pmSession->addAction(Action(name));

    // These four buttons are switched by EnableActions together with LoggedOnActions.
    FLogonButtons = {NewDropDownButton("btnExport", "Import", "Import", pmExport),
                     NewDropDownButton("btnQuery", "Sql Query", "Sql Query", pmQuery),
                     NewDropDownButton("btnSession", "Session", "Open Session File", pmSession),
                     NewDropDownButton("btnTaskList", "Task", "Select Task", nullptr)};
    // Only Task has no menu; back() is that button, the last of the four.
    connect(FLogonButtons.back(), &QToolButton::clicked, this, Guarded([this] { FDialogs.ShowStartTask(); }));
    for (QToolButton* button : FLogonButtons)
        bar->addWidget(button);
}

// Builds one side's page and returns its widgets. For side "Source" the names become tsSourceDB,
// lblSourceSchema, cbbSourceSchema, tvSourceDB and pmSourceDBTree.
TMainForm::TSide TMainForm::CreateSide(const char* side, const QString& caption)
{
    const QString name = side;
    TSide s{};
    s.Page = new QWidget;
    s.Page->setObjectName("ts" + name + "DB");
    s.SchemaLabel = new QLabel("Schema");
    s.SchemaLabel->setObjectName("lbl" + name + "Schema");
    s.SchemaBox = new QComboBox;
    s.SchemaBox->setObjectName("cbb" + name + "Schema");
    s.SchemaBox->setEnabled(false);
    s.SchemaLabel->setBuddy(s.SchemaBox);
    s.Tree = new QTreeWidget;
    s.Tree->setObjectName("tv" + name + "DB");
    s.Tree->setAccessibleName(name + " tables");
    s.Tree->setHeaderHidden(true);
    // The menu is parented to the tree, so it is deleted with it.
    s.TreeMenu = new QMenu(s.Tree);
    s.TreeMenu->setObjectName("pm" + name + "DBTree");
    s.TreeMenu->addSeparator();
    for (const char* action : {"actTableToTable", "actQueryToTable", "actTablesToTables", "actTablesToTable"})
        s.TreeMenu->addAction(Action(action));

    auto* schemaRow = new QHBoxLayout;
    schemaRow->addWidget(s.SchemaLabel);
    schemaRow->addWidget(s.SchemaBox, 1);
    auto* layout = new QVBoxLayout(s.Page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(schemaRow);
    layout->addWidget(s.Tree, 1);
    // The first call adds tab 0 and the second tab 1. Logon and logoff rename the tabs by those
    // indexes, so CreateWorkArea must create Source before Target.
    pgDBs->addTab(s.Page, caption);
    return s;
}

void TMainForm::CreateWorkArea()
{
    auto* splitter = new QSplitter(this);
    auto* pnlBg = new QWidget;
    pnlBg->setObjectName("pnlBg");
    pgDBs = new QTabWidget;
    pgDBs->setObjectName("pgDBs");
    FSourceSide = CreateSide("Source", "Source DB");
    FTargetSide = CreateSide("Target", "Target DB");
    auto* left = new QVBoxLayout(pnlBg);
    left->setContentsMargins(0, 0, 0, 0);
    left->addWidget(pgDBs);

    auto* right = new QWidget;
    // pgcChild starts empty; TMDIPager sets it up and shows it only while children exist.
    pgcChild = new QTabBar;
    FArea = new QMdiArea;
    FArea->setObjectName("mdiArea");
    FArea->setAccessibleName("Child windows area");
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(0);
    rightLayout->addWidget(pgcChild);
    rightLayout->addWidget(FArea, 1);

    splitter->addWidget(pnlBg);
    splitter->addWidget(right);
    // Extra width on resize goes to the child area; the initial sizes split the 1100-pixel window
    // width as 280 and 820.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({280, 820});
    setCentralWidget(splitter);
}

// Lays the sub-windows out in equal strips of the viewport using integer division. With a
// 700-pixel height and three windows, horizontal tiling gives tops 0, 233 and 466, each 233 high,
// leaving one row unused.
void TMainForm::TileChildren(Qt::Orientation orientation)
{
    const auto windows = FArea->subWindowList();
    const QRect area = FArea->viewport()->rect();
    // With no windows n is 0 and the loop never runs, so nothing divides by zero.
    const int n = static_cast<int>(windows.size());
    for (int i = 0; i < n; ++i) {
        // showNormal leaves the maximised state first, so the new geometry takes effect.
        windows[i]->showNormal();
        if (orientation == Qt::Horizontal)
            windows[i]->setGeometry(0, area.height() * i / n, area.width(), area.height() / n);
        else
            windows[i]->setGeometry(area.width() * i / n, 0, area.width() / n, area.height());
    }
}

// Actions outside LoggedOnActions, such as Exit and the edit actions, are left as they are.
void TMainForm::EnableActions(bool loggedOn)
{
    Action("actLogon")->setEnabled(!loggedOn);
    for (const char* name : LoggedOnActions)
        Action(name)->setEnabled(loggedOn);
    for (QToolButton* button : FLogonButtons)
        button->setEnabled(loggedOn);
    FOpenSessionMenu->setEnabled(loggedOn);
    FSqlFileMenu->setEnabled(loggedOn);
}

void TMainForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Every later show only runs the base handler.
    if (FShown)
        return;
    FShown = true;
    // After the window is on screen, so the logon dialog has a parent to sit on.
    QTimer::singleShot(0, this, Guarded([this] { FormShow(); }));
}

void TMainForm::FormShow()
{
    // A logon that does not connect both sides leaves the window open and logged off.
    // ShowStartTaskOnce is reached only when both sides are connected.
    if (!IsLoggedOn())
        actLogonExecute();
    if (IsLoggedOn())
        FDialogs.ShowStartTaskOnce();
}

void TMainForm::actLogonExecute()
{
    // When Execute returns false, nothing changes.
    if (!FLogonForm->Execute())
        return;
    EnableActions(true);
    FSourceView->SetFactory(FSource.Factory());
    pgDBs->setTabText(0, QString::fromStdString(FSource.ProviderName() + " (Source)"));
    FTargetView->SetFactory(FTarget.Factory());
    pgDBs->setTabText(1, QString::fromStdString(FTarget.ProviderName() + " (Target)"));
    // The title joins the provider and connection description of each side, with two spaces
    // between the sides.
    setWindowTitle(QString::fromStdString("Tabrelay -- Source " + FSource.ProviderName() + ": " +
                                          FSource.DescribeConnection() + "  Target " + FTarget.ProviderName() + ": " +
                                          FTarget.DescribeConnection()));
}

bool TMainForm::actLogoffExecute()
{
    // Children first: one that keeps unsaved work keeps the window logged on.
    if (!FormManager().CloseAll())
        return false;
    // The target is logged off only after the source succeeds; if either fails, the actions stay
    // enabled and the trees keep their contents.
    if (!FSource.Logoff() || !FTarget.Logoff())
        return false;
    EnableActions(false);
    FSourceView->Clear();
    FTargetView->Clear();
    pgDBs->setTabText(0, "Source DB");
    pgDBs->setTabText(1, "Target DB");
    setWindowTitle("Tabrelay -- Not Logged On");
    return true;
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    // closed becomes true only when CloseAll runs to the end and returns true; in every other case
    // the close is ignored and the window stays.
    bool closed = false;
    GuardedCall([&] { closed = FormManager().CloseAll(); });
    if (closed)
        event->accept();
    else
        event->ignore();
}

void TMainForm::OpenSessionFile(const std::string& convertType, const std::string& path)
{
    // The main window comes to the front after RunWizard returns, so focus comes back here.
    FDialogs.RunWizard(convertType, path);
    raise();
    activateWindow();
}

void TMainForm::OpenSessionDialog(const std::string& convertType, const QString& filter)
{
    const QString path = QFileDialog::getOpenFileName(this, "Open Session", QString(), filter);
    // A cancelled dialog returns an empty path, and nothing opens.
    if (!path.isEmpty())
        OpenSessionFile(convertType, path.toStdString());
}

void TMainForm::OpenSqlFile(bool source)
{
    const QString path = QFileDialog::getOpenFileName(this, "Open Sql File", QString(), SqlFileFilter);
    if (path.isEmpty())
        return;
    FormManager().OpenSqlFileWindow(source ? FSource : FTarget, path.toStdString());
}

void TMainForm::ViewTableData(bool source)
{
    // The side and its tree are chosen together, so the select and the data window use the same
    // database.
    TDBFacade& side = source ? FSource : FTarget;
    TDBObjectView& view = source ? *FSourceView : *FTargetView;
    const std::string object = view.GetSelectedObject();
    // An empty name gets a prompt naming the side's provider instead of a query.
    if (object.empty()) {
        ShowMessageBox("Please select a " + side.ProviderName() + " table or view.");
        return;
    }
    // The select-all text comes from that side's dictionary, for the schema the tree currently
    // shows.
    const std::string sql = side.Factory().GetDictionary().GetSelectAllSql(view.GetSchema(), object);
    FormManager().OpenDataWindow(side, sql);
}

void TMainForm::OpenUrl(const QString& url, const QString& what)
{
    // openUrl returns false when the desktop cannot open the address, and the message names both
    // what was opened and the address.
    if (!QDesktopServices::openUrl(QUrl(url)))
        ShowMessageBox("Cannot open the " + what.toStdString() + " \"" + url.toStdString() +
                       "\": no program on this desktop opens it.");
}

void TMainForm::ApplyToFocusedText(const char* method)
{
    QWidget* focused = QApplication::focusWidget();
    // With nothing focused, the action does nothing.
    if (!focused)
        return;
    // Line edits call it del(); the other text controls delete a selection
    // with removeSelectedText().
    if (!QMetaObject::invokeMethod(focused, method) && std::string(method) == "del")
        QMetaObject::invokeMethod(focused, "removeSelectedText");
}
