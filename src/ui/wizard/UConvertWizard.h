#pragma once

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

class QListWidget;
class QPushButton;
class QStackedWidget;
class TConvertSession;
class TConvertSessionObjectFactory;
class TConvertSessionViewConfiguration;
class TConvertUIPackage;
class TOutputDlg;
class TSessionManager;

// The host of a transfer wizard: the step list at the left, the pages in a
// stack, "Back", "Next" and "Cancel" below. The last page runs the session.
// While it runs the wizard cannot be closed; closing the run page asks
// whether a changed session is to be saved.
class TConvertWizard : public QDialog {
    Q_OBJECT
public:
    ~TConvertWizard() override;

    // Shows the first page modally; returns when the wizard closes.
    void Start();
    // Loads the session file and shows its summary page modally; "Back"
    // reaches the earlier pages with the loaded settings.
    void OpenSession(const std::string& fileName);
    // What OpenSession does before it waits: false when the file could not
    // be loaded (the message is shown and the first page stays).
    bool LoadSession(const std::string& fileName);

    void ShowPage(int index);
    int CurrentPage() const;
    // The buttons' work.
    void Next();
    void Back();
    // "Close" of the run page: asks about saving a changed session first.
    void CloseWizard();
    // Escape, the window's close button and "Cancel".
    void reject() override;

    TConvertSession& Session() const { return *FSession; }
    TConvertSessionViewConfiguration& Configuration() const { return *FConfiguration; }
    TOutputDlg& OutputPage() const { return *FOutput; }

protected:
    // An empty session of the convert type, made by the factory, and the
    // UI packages of its parts (factory and manager borrowed).
    TConvertWizard(TConvertSessionObjectFactory& factory, TSessionManager& manager, const std::string& convertType,
                   QWidget* parent);

    // Adds a page with its step ("caption" and "comment"); returns its index.
    int AddPage(QWidget* page, const QString& caption, const QString& comment);
    // The run page (taken over), last.
    void AddOutputPage(TOutputDlg* page);
    // Once the pages are made: BindPackages, then the controllers over the
    // packages.
    void Configure();
    // Each part's package to the page that shows it.
    virtual void BindPackages() = 0;
    // The work of "Next" on a page before the run page; true to move on.
    virtual bool Leave(int page) = 0;
    // The summary text on the page before the run page.
    virtual void ShowSummary() = 0;
    // "Next" on a page of one destination table: its checks and its column
    // map, then the summary.
    bool LeaveDestTable();

    TConvertUIPackage& Package() const { return *FPackage; }

private:
    void PageShown(int index);
    // Every page checked (a failing one is shown), then the run.
    void StartConversion();
    void SetRunning(bool running);
    void SaveSession();
    void ViewResult();
    int SummaryPage() const { return OutputPageIndex() - 1; }
    int OutputPageIndex() const;

    TConvertSessionObjectFactory& FFactory;
    TSessionManager& FManager;
    std::unique_ptr<TConvertSession> FSession;
    std::unique_ptr<TConvertUIPackage> FPackage;
    std::unique_ptr<TConvertSessionViewConfiguration> FConfiguration;
    TOutputDlg* FOutput = nullptr;

    QListWidget* lstSteps;
    QStackedWidget* pgcPages;
    QPushButton* btnBack;
    QPushButton* btnNext;
    QPushButton* btnCancel;
    std::vector<QString> FCaptions;
};
