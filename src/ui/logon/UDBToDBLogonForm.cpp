/*
 * Shows the source and target logon dialogs as two tabs of one modal window. Each dialog is made
 * by GetLogonForm for its factory and switched to multi-logon mode. Ok checks the source and then
 * the target logon, brings up the tab of the first side that is not connected and asks for it, and
 * closes the window only when both are connected. Execute reports the connection state after the
 * window closes, not which button closed it.
 */
#include "ui/logon/UDBToDBLogonForm.h"

#include "dac/UConnection.h"
#include "db/UDBLogon.h"
#include "db/UDBObjectFactory.h"
#include "log/UMessageBox.h"
#include "ui/common/USlotGuard.h"
#include "ui/common/UUserGuide.h"
#include "ui/logon/ULogonFormFactory.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TDBToDBLogonForm::TDBToDBLogonForm(TDBObjectFactory& sourceFactory, TDBObjectFactory& targetFactory, QWidget* parent)
    : QDialog(parent), FSource(sourceFactory), FTarget(targetFactory), pcLogon(new QTabWidget(this))
{
    setWindowTitle("Tabrelay Logon");
    pcLogon->setObjectName("pcLogon");
    // One factory for both sides has no sides to remember apart.
    const bool twoSides = &sourceFactory != &targetFactory;
    // Source is added first, so it is tab 0 and the target is tab 1; AcceptWhenConnected relies on
    // that order. Each tab caption is the provider name plus the suffix, such as "Oracle
    // (Source)".
    AddSide(sourceFactory, twoSides ? "Source" : "", " (Source)");
    AddSide(targetFactory, twoSides ? "Dest" : "", " (Target)");

    auto* btnHelp = new QPushButton("Help", this);
    btnHelp->setObjectName("btnHelp");
    auto* btnOk = new QPushButton("Ok", this);
    btnOk->setObjectName("btnOk");
    btnOk->setDefault(true);
    auto* btnCancel = new QPushButton("Cancel", this);
    btnCancel->setObjectName("btnCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnHelp);
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pcLogon);
    layout->addLayout(buttons);

    connect(btnOk, &QPushButton::clicked, this, Guarded([this] { AcceptWhenConnected(); }));
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnHelp, &QPushButton::clicked, this, Guarded([] { OpenUserGuide("logon"); }));
}

bool TDBToDBLogonForm::Execute()
{
    exec();
    // Cancel after both sides have logged on still yields true.
    return FSource.GetLogon().IsConnected() && FTarget.GetLogon().IsConnected();
}

void TDBToDBLogonForm::AcceptWhenConnected()
{
    if (NotConnected(0, FSource, "Please log on to source ") || NotConnected(1, FTarget, "Please log on to target "))
        return;
    accept();
}

void TDBToDBLogonForm::AddSide(TDBObjectFactory& factory, const std::string& role, const QString& suffix)
{
    std::unique_ptr<TDBLogonForm> form = GetLogonForm(factory, role);
    form->SetFormUseMode(TFormUseMode::fumMultiLogon);
    // Turns the dialog into a plain child widget so it sits inside the tab page.
    form->setWindowFlags(Qt::Widget);
    pcLogon->addTab(form.release(), QString::fromStdString(factory.GetConnection().ProviderName()) + suffix);
}

bool TDBToDBLogonForm::NotConnected(int tab, TDBObjectFactory& factory, const std::string& request)
{
    if (factory.GetLogon().IsConnected())
        return false;
    pcLogon->setCurrentIndex(tab);
    ShowMessageBox(request + factory.GetConnection().ProviderName());
    return true;
}
