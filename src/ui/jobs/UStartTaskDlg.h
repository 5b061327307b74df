#pragma once

#include <QDialog>

#include <string>

class QCheckBox;
class QGridLayout;
class QMenu;
class QToolButton;
class TDialogFactory;

// "Start a task - Tabrelay": starts one of the four transfer wizards, or
// opens a saved session of one of the four kinds, chosen with the file
// dialog or from the kind's recent sessions.
class TStartTaskDlg : public QDialog {
    Q_OBJECT
public:
    // The wizards open through `dialogs`, borrowed.
    TStartTaskDlg(TDialogFactory& dialogs, QWidget* parent = nullptr);

    // The wizard of the convert type, empty or loading `sessionFile`; then the dialog closes.
    void OpenWizard(const std::string& convertType, const std::string& sessionFile);
    // The file dialog for a session of the convert type, then its wizard.
    void OpenSavedSession(const std::string& convertType);
    // Writes "NotShowLaunch" at once.
    void chkNotShowClick();
    void btnCloseClick();

    // The recent-session menu of a convert type.
    QMenu& RecentMenu(const std::string& convertType) const;

private:
    struct TKindNames;

    void AddWizardRow(QGridLayout* grid, int row, const TKindNames& kind);
    void AddSessionRow(QGridLayout* grid, int row, const TKindNames& kind);
    QToolButton* NewPicture(const char* name, int picture, const QString& accessibleName);

    TDialogFactory& FDialogs;
    QCheckBox* chkNotShow;
};
