/*
 * Sets up the application object, the dialog hooks, the main window, the job dialogs and the
 * session hooks, then runs the message loop until the main window closes.
 */
#include "ui/main/UWindowRun.h"

#include "app/UDBConvertApp.h"
#include "app/UDialogFactory.h"
#include "app/ULogonBatchFileCreator.h"
#include "model/UConvertSessionObjectFactory.h"
#include "model/USessionManager.h"
#include "ui/jobs/UJobDialogs.h"
#include "ui/main/UApplication.h"
#include "ui/main/UDialogHooks.h"
#include "ui/main/UMainForm.h"
#include "ui/wizard/USessionSaveDlg.h"
#include "ui/wizard/UWizardRun.h"

void RunMainWindow()
{
    // The application object gets argc and argv, which Qt needs to stay valid while it lives;
    // statics meet that.
    static int argc = 1;
    static char name[] = "tabrelay";
    static char* argv[] = {name, nullptr};
    TApplication app(argc, argv);
    TDialogHooks hooks;
    const TDBConvertApp& program = TDBConvertApp::Instance();
    TMainForm form(*program.SourceDBFactory(), *program.DestDBFactory());
    TJobDialogs jobs(form, program.LogonBatchFileCreator());
    TSessionManager& sessions = program.SessionManager();
    TSessionSaveDlg::InstallHooks(sessions);
    auto& factory = dynamic_cast<TConvertSessionObjectFactory&>(program.SessionFactory());
    // The callback holds factory, sessions and form by reference, so it stays usable only while
    // this function runs.
    TDialogFactory::SetWizard([&](const std::string& convertType, const std::string& sessionFile) {
        RunConvertWizard(factory, sessions, convertType, sessionFile, &form);
    });
    form.show();
    TApplication::exec();
}
