/*
 * A dialog with a step list on the left, a stack of pages, and Back, Next and Cancel buttons,
 * ending on a convert output page. The session is made from the convert type, and the UI packages
 * are made from that session's options. Configure binds the packages and builds the controllers,
 * so it must run after the pages are added and before Start, OpenSession or any button press. Next
 * leaves the current page through Leave. On the summary page Next starts the run instead. reject
 * refuses to close while a run is under way.
 */
#include "ui/wizard/UConvertWizard.h"

#include "log/ULog.h"
#include "log/UMessageBox.h"
#include "model/UConvertSession.h"
#include "model/UConvertSessionObjectFactory.h"
#include "model/UConvertTypeOptions.h"
#include "ui/common/USlotGuard.h"
#include "ui/wizard/UBatchConvertUIPackage.h"
#include "ui/wizard/UConvertSessionViewConfiguration.h"
#include "ui/wizard/UDataConvertController.h"
#include "ui/wizard/UOutputDlg.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// A many-to-many run shows its units in the item map page's grid.
std::unique_ptr<TConvertUIPackage> NewConvertUIPackage(const TConvertTypeOptions& type)
{
    // Tables into tables get the batch package; every other kind gets the plain one.
    if (type.GetSetType() == TConvertTypeOptions::SetTypeNToN)
        return std::make_unique<TBatchConvertUIPackage>(type);
    return std::make_unique<TConvertUIPackage>(type);
}

} // namespace

// FPackage is made from the session's convert type options, so FSession must already be
// initialized when FPackage is made.
TConvertWizard::TConvertWizard(TConvertSessionObjectFactory& factory, TSessionManager& manager,
                               const std::string& convertType, QWidget* parent)
    : QDialog(parent), FFactory(factory), FManager(manager),
      FSession(factory.NewSession(*TConvertTypeOptions::FromConvertType(convertType))),
      FPackage(NewConvertUIPackage(FSession->ConvertTypeOptions())), lstSteps(new QListWidget(this)),
      pgcPages(new QStackedWidget(this)), btnBack(new QPushButton("Back", this)),
      btnNext(new QPushButton("Next", this)), btnCancel(new QPushButton("Cancel", this))
{
    lstSteps->setObjectName("lstSteps");
    lstSteps->setAccessibleName("Steps");
    lstSteps->setFocusPolicy(Qt::NoFocus);
    lstSteps->setSelectionMode(QAbstractItemView::SingleSelection);
    lstSteps->setFixedWidth(150);
    lstSteps->setSpacing(4);
    pgcPages->setObjectName("pgcPages");
    btnBack->setObjectName("btnBack");
    btnNext->setObjectName("btnNext");
    btnNext->setDefault(true);
    btnCancel->setObjectName("btnCancel");

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnBack);
    buttons->addWidget(btnNext);
    buttons->addWidget(btnCancel);
    auto* right = new QVBoxLayout;
    right->addWidget(pgcPages, 1);
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(lstSteps);
    layout->addLayout(right, 1);
    resize(900, 620);

    // PageShown keeps the step list, the title and the buttons in step with the current page.
    connect(pgcPages, &QStackedWidget::currentChanged, this, [this](int index) { PageShown(index); });
    connect(btnBack, &QPushButton::clicked, this, Guarded([this] { Back(); }));
    connect(btnNext, &QPushButton::clicked, this, Guarded([this] { Next(); }));
    connect(btnCancel, &QPushButton::clicked, this, Guarded([this] { reject(); }));
}

TConvertWizard::~TConvertWizard()
{
    // The controllers reach into the pages and the session: they go first.
    FConfiguration.reset();
}

int TConvertWizard::AddPage(QWidget* page, const QString& caption, const QString& comment)
{
    // FCaptions is indexed by page index, so it is filled in the same order as addWidget.
    FCaptions.push_back(caption);
    auto* step = new QListWidgetItem(caption + "\n" + comment, lstSteps);
    step->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    const int index = pgcPages->addWidget(page);
    // This refreshes the title and the buttons for the page that is now current, which is the
    // first page added.
    PageShown(pgcPages->currentIndex());
    return index;
}

void TConvertWizard::AddOutputPage(TOutputDlg* page)
{
    FOutput = page;
    AddPage(FOutput, "Convert", "Convert Data");
    // The wizard is the window whose title marks the stop.
    connect(FOutput->btnStop, &QPushButton::clicked, this, Guarded([this] { FConfiguration->StopRun(*this); }));
    connect(FOutput->btnClose, &QPushButton::clicked, this, Guarded([this] { CloseWizard(); }));
    connect(FOutput->btnSaveSession, &QPushButton::clicked, this, Guarded([this] { SaveSession(); }));
    connect(FOutput->btnView, &QPushButton::clicked, this, Guarded([this] { ViewResult(); }));
}

void TConvertWizard::Configure()
{
    // The packages are bound to the form before the controllers are built, because the
    // controllers' InitUI uses them.
    BindPackages();
    FConfiguration = std::make_unique<TConvertSessionViewConfiguration>(*FSession, *FPackage, FFactory, FManager);
}

int TConvertWizard::OutputPageIndex() const
{
    // This is -1 until AddOutputPage runs.
    return pgcPages->indexOf(FOutput);
}

bool TConvertWizard::LeaveDestTable()
{
    TConvertSessionViewConfiguration& configuration = Configuration();
    // The field map is saved only when both checks pass. The && skips the field map check when the
    // destination check fails.
    if (!configuration.DestSet().Validate() || !configuration.FieldMap().Validate())
        return false;
    configuration.FieldMap().SaveAndNotify();
    ShowSummary();
    return true;
}

void TConvertWizard::PageShown(int index)
{
    // The index is -1 while the stack is empty.
    if (index < 0)
        return;
    lstSteps->setCurrentRow(index);
    setWindowTitle(FCaptions[static_cast<std::size_t>(index)]);
    // On the output page Next and Cancel are hidden, and the output page's own buttons take over.
    // Back is shown on every page but the first.
    const bool running = index == OutputPageIndex();
    btnBack->setVisible(index > 0);
    btnNext->setVisible(!running);
    btnCancel->setVisible(!running);
}

void TConvertWizard::ShowPage(int index)
{
    pgcPages->setCurrentIndex(index);
}

int TConvertWizard::CurrentPage() const
{
    return pgcPages->currentIndex();
}

void TConvertWizard::Start()
{
    ShowPage(0);
    exec();
}

void TConvertWizard::OpenSession(const std::string& fileName)
{
    LoadSession(fileName);
    exec();
}

// On failure the user sees the message, the pages are filled as far as they can be, a second error
// is only logged, and the wizard opens at the first page with false returned.
bool TConvertWizard::LoadSession(const std::string& fileName)
{
    TLog::Global().Info("Load session file: " + fileName);
    try {
        FConfiguration->LoadSession(fileName);
    } catch (const std::exception& e) {
        // A table gone since the session was saved: the user sees why and
        // the pages, as far as they could be filled, instead of a summary.
        ShowMessageBox(e.what());
        try {
            FConfiguration->FormMapper().LoadAll();
        } catch (const std::exception& again) {
            TLog::Global().Error(again.what());
        }
        ShowPage(0);
        return false;
    }
    ShowSummary();
    ShowPage(SummaryPage());
    return true;
}

void TConvertWizard::Next()
{
    const int page = CurrentPage();
    if (page == SummaryPage()) {
        StartConversion();
        return;
    }
    bool leave = false;
    try {
        leave = Leave(page);
    } catch (const std::exception& e) {
        // Lists, columns and samples come from the databases; their errors
        // are the user's to read and the page stays.
        ShowMessageBox(e.what());
    }
    // When Leave returns false or throws, the current page stays.
    if (leave)
        ShowPage(page + 1);
}

void TConvertWizard::Back()
{
    // On the first page Back does nothing.
    if (CurrentPage() > 0)
        ShowPage(CurrentPage() - 1);
}

void TConvertWizard::StartConversion()
{
    // A session opened from a file reaches this page without the pages'
    // checks: they run here, and a failing one shows its page.
    if (!FConfiguration->FormMapper().ValidateAll())
        return;
    ShowPage(OutputPageIndex());
    // The pages are saved into the session before the run reads it.
    FConfiguration->SaveAll();
    SetRunning(true);
    // `idle` is destroyed whether Run returns or throws. Its destructor re-enables Back, sets the
    // output page to idle and refreshes the item map.
    struct TIdle {
        TConvertWizard& Wizard;
        ~TIdle()
        {
            Wizard.SetRunning(false);
            GuardedCall([this] { Wizard.FConfiguration->RefreshAfterRun(); });
        }
    } idle{*this};
    FConfiguration->Run();
}

void TConvertWizard::SetRunning(bool running)
{
    if (running)
        FOutput->SetRunning();
    else
        FOutput->SetIdle();
    btnBack->setEnabled(!running);
}

// The result is not used; errors are shown to the user.
void TConvertWizard::SaveSession()
{
    try {
        FConfiguration->SaveSession();
    } catch (const std::exception& e) {
        ShowMessageBox(e.what());
    }
}

void TConvertWizard::ViewResult()
{
    FConfiguration->ViewResult(*this);
}

void TConvertWizard::CloseWizard()
{
    reject();
}

void TConvertWizard::reject()
{
    // Escape, the window's close button, "Cancel" and "Close" all come here:
    // none may end the wizard while rows are written.
    if (FConfiguration->Running())
        return;
    // Only the output page asks CanClose, which may offer to save. Other pages close without
    // asking.
    if (CurrentPage() == OutputPageIndex() && !FConfiguration->CanClose())
        return;
    QDialog::reject();
}
