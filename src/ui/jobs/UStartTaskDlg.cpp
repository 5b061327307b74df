/*
 * Builds the start dialog from a fixed table of four transfer kinds, giving each kind one row in
 * the "Wizard" group and one in the "Open Saved Session" group. A wizard row opens the kind's
 * wizard empty. A session row asks for a session file, or takes one from the kind's recent-session
 * menu, and opens the wizard on it. Every path ends in OpenWizard, which runs the wizard through
 * the dialog factory and then accepts this dialog. The checkbox writes the start-up setting as
 * soon as it is clicked, not when the dialog closes.
 */
#include "ui/jobs/UStartTaskDlg.h"

#include "app/UAppSettings.h"
#include "app/UDialogFactory.h"
#include "model/USessionKinds.h"
#include "model/UTaskSession.h"
#include "ui/common/UQtText.h"
#include "ui/common/USlotGuard.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

// The names of one kind's controls in both groups.
struct TStartTaskDlg::TKindNames {
    // Given to the wizard and to the session-file settings. It is also stored on the recent menu,
    // where RecentMenu looks it up.
    const char* ConvertType;
    const char* Caption;
    const char* WizardLink;
    const char* WizardPicture;
    const char* SessionLink;
    const char* SessionPicture;
    const char* SessionsButton;
    const char* SessionsMenu;
    // One icon serves both rows of the kind.
    QStyle::StandardPixmap Picture;
};

namespace {

// The "#" target is never followed; activating the link only emits linkActivated. The caption is
// HTML-escaped so characters such as "<" or "&" show as written.
QLabel* NewLink(const char* name, const QString& caption)
{
    auto* link = new QLabel("<a href=\"#\">" + caption.toHtmlEscaped() + "</a>");
    link->setObjectName(name);
    link->setTextInteractionFlags(Qt::TextBrowserInteraction);
    return link;
}

// "description|pattern" of the session kinds as a file dialog filter.
QString FileFilter(const std::string& convertType)
{
    // Only the first bar splits. For example, "Table sessions|*.tts" becomes "Table sessions
    // (*.tts)", and "a|b|c" becomes "a (b|c)". A filter without a bar is returned unchanged.
    const QString filter = ToQString(TSessionKinds::GetSessionFileSetting(convertType).FileFilter);
    const qsizetype bar = filter.indexOf('|');
    return bar < 0 ? filter : filter.left(bar) + " (" + filter.mid(bar + 1) + ")";
}

} // namespace

TStartTaskDlg::TStartTaskDlg(TDialogFactory& dialogs, QWidget* parent)
    : QDialog(parent), FDialogs(dialogs), chkNotShow(new QCheckBox("Do not show on start"))
{
    // The position in this table is the grid row of the kind in both groups, so the two groups
    // line up row for row.
    static const TKindNames kinds[] = {
        {"TableToTable", "Import From Table", "lblWizardTable", "Image7", "lblSessionTable", "Image1",
         "btnTableSessions", "pmTableSessions", QStyle::SP_FileIcon},
        {"QueryToTable", "Import From Query", "lblWizardQuery", "Image8", "lblSessionQuery", "Image2",
         "btnQuerySessions", "pmQuerySessions", QStyle::SP_FileDialogContentsView},
        {"TableSetToTableSet", "Import All Tables", "lblWizardAllTables", "Image9", "lblSessionAll", "Image3",
         "btnAllSessions", "pmAllSessions", QStyle::SP_DirIcon},
        {"TableSetToTable", "Import Similar Tables", "lblWizardSimilar", "Image4", "lblSessionSimilar", "Image5",
         "btnSimilarSessions", "pmSimilarSessions", QStyle::SP_FileDialogListView},
    };
    setObjectName("TStartTaskDlg");
    setWindowTitle("Start a task - Tabrelay");

    auto* wizards = new QGroupBox("Wizard");
    wizards->setObjectName("grpWizard");
    auto* sessions = new QGroupBox("Open Saved Session");
    sessions->setObjectName("grpSession");
    auto* wizardGrid = new QGridLayout(wizards);
    auto* sessionGrid = new QGridLayout(sessions);
    int row = 0;
    // Each kind adds its row to both grids before the shared row index moves on.
    for (const TKindNames& kind : kinds) {
        AddWizardRow(wizardGrid, row, kind);
        AddSessionRow(sessionGrid, row, kind);
        ++row;
    }
    // Bold headings only: a style sheet does not pass on to the links.
    for (QGroupBox* group : {wizards, sessions})
        group->setStyleSheet("QGroupBox { font-weight: bold; }");

    chkNotShow->setObjectName("chkNotShow");
    // The checkbox shows the inverse of ShowLaunch, so a checked box means the dialog stays hidden
    // at start-up.
    chkNotShow->setChecked(!TAppSettings::ShowLaunch);
    connect(chkNotShow, &QCheckBox::clicked, this, Guarded([this] { chkNotShowClick(); }));
    auto* btnClose = new QPushButton("Close");
    btnClose->setObjectName("btnClose");
    btnClose->setDefault(true);
    connect(btnClose, &QPushButton::clicked, this, Guarded([this] { btnCloseClick(); }));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(chkNotShow);
    bottom->addStretch(1);
    bottom->addWidget(btnClose);

    auto* groups = new QHBoxLayout;
    groups->addWidget(wizards);
    groups->addWidget(sessions);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addLayout(bottom);
}

// The int is cast back to a standard pixmap. The icon comes from this dialog's style, so it
// follows whatever style the dialog uses.
QToolButton* TStartTaskDlg::NewPicture(const char* name, int picture, const QString& accessibleName)
{
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setAutoRaise(true);
    button->setIcon(style()->standardIcon(static_cast<QStyle::StandardPixmap>(picture)));
    button->setIconSize(QSize(32, 32));
    button->setAccessibleName(accessibleName);
    return button;
}

void TStartTaskDlg::AddWizardRow(QGridLayout* grid, int row, const TKindNames& kind)
{
    // Copied into a std::string so that each lambda holds its own copy of the type.
    const std::string type = kind.ConvertType;
    auto run = [this, type] { OpenWizard(type, ""); };
    QToolButton* picture = NewPicture(kind.WizardPicture, kind.Picture, QString("Wizard: ") + kind.Caption);
    QLabel* link = NewLink(kind.WizardLink, kind.Caption);
    connect(picture, &QToolButton::clicked, this, Guarded(run));
    connect(link, &QLabel::linkActivated, this, Guarded(run));
    grid->addWidget(picture, row, 0);
    grid->addWidget(link, row, 1);
}

void TStartTaskDlg::AddSessionRow(QGridLayout* grid, int row, const TKindNames& kind)
{
    const std::string type = kind.ConvertType;
    auto open = [this, type] { OpenSavedSession(type); };
    QToolButton* picture = NewPicture(kind.SessionPicture, kind.Picture, QString("Open session: ") + kind.Caption);
    QLabel* link = NewLink(kind.SessionLink, kind.Caption);
    connect(picture, &QToolButton::clicked, this, Guarded(open));
    connect(link, &QLabel::linkActivated, this, Guarded(open));

    // Parented to the dialog, so the menu is destroyed with it and RecentMenu's findChildren can
    // reach it.
    auto* menu = new QMenu(this);
    menu->setObjectName(kind.SessionsMenu);
    // The convert type as a string property is the key that RecentMenu compares against.
    menu->setProperty("convertType", kind.ConvertType);
    // The recent list is read once: a session saved meanwhile shows next time.
    const TStringList recent = TTaskSession::RecentFilesOf(TSessionKinds::GetSessionFileSetting(type).MruRegistryKey());
    // Each entry captures its own copy of the path, so choosing an entry opens that exact file.
    for (int i = 0; i < recent.Count(); ++i) {
        const std::string& path = recent[i];
        // "&&": a path is shown as it is, without keyboard accelerators.
        QAction* entry = menu->addAction(ToQString(path).replace('&', "&&"));
        // The data keeps the raw path, without the doubled ampersands of the caption.
        entry->setData(ToQString(path));
        connect(entry, &QAction::triggered, this, Guarded([this, type, path] { OpenWizard(type, path); }));
    }
    auto* arrow = new QToolButton;
    arrow->setObjectName(kind.SessionsButton);
    arrow->setText("...");
    arrow->setAccessibleName(QString("Recent sessions: ") + kind.Caption);
    // With MenuButtonPopup, a click on the main part emits clicked and opens the file dialog,
    // while the arrow part drops down the recent menu.
    arrow->setPopupMode(QToolButton::MenuButtonPopup);
    arrow->setMenu(menu);
    connect(arrow, &QToolButton::clicked, this, Guarded(open));

    grid->addWidget(picture, row, 0);
    grid->addWidget(link, row, 1);
    grid->addWidget(arrow, row, 2);
}

// The wizard rows pass an empty sessionFile. The dialog is accepted once RunWizard returns,
// whatever happened inside the wizard.
void TStartTaskDlg::OpenWizard(const std::string& convertType, const std::string& sessionFile)
{
    // The wizard runs modally above this dialog; then the dialog's work is done.
    FDialogs.RunWizard(convertType, sessionFile);
    accept();
}

void TStartTaskDlg::OpenSavedSession(const std::string& convertType)
{
    // A cancelled file dialog gives an empty path; nothing is opened and the start dialog stays
    // open.
    const QString path = QFileDialog::getOpenFileName(this, "Open Session", QString(), FileFilter(convertType));
    if (!path.isEmpty())
        OpenWizard(convertType, ToStdString(path));
}

void TStartTaskDlg::chkNotShowClick()
{
    // Saved at once, so closing the dialog in any way keeps the choice.
    TAppSettings::ShowLaunch = !chkNotShow->isChecked();
    TAppSettings::Save();
}

void TStartTaskDlg::btnCloseClick()
{
    accept();
}

// Returns the first menu whose property equals the convert type. A type that is not one of the
// four kinds throws std::out_of_range.
QMenu& TStartTaskDlg::RecentMenu(const std::string& convertType) const
{
    for (QMenu* menu : findChildren<QMenu*>())
        if (menu->property("convertType").toString() == ToQString(convertType))
            return *menu;
    throw std::out_of_range("no recent menu for " + convertType);
}
