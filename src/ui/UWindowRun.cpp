/*
 * Starts the GUI: builds the application from a fixed one-entry argument list, then the main form
 * on the program's factories, and runs the event loop until it ends.
 */
#include "ui/UWindowRun.h"

#include "app/UDBConvertApp.h"
#include "app/ULogonBatchFileCreator.h"
#include "ui/UApplication.h"
#include "ui/UDialogHooks.h"
#include "ui/UJobDialogs.h"
#include "ui/UMainForm.h"

void RunMainWindow()
{
    // Static storage keeps argc and argv valid for as long as the application object may use them.
    static int argc = 1;
    static char name[] = "tabrelay";
    static char* argv[] = {name, nullptr};
    TApplication app(argc, argv);
    TDialogHooks hooks;
    const TDBConvertApp& program = TDBConvertApp::Instance();
    TMainForm form(*program.SourceDBFactory(), *program.DestDBFactory());
    TJobDialogs jobs(form, program.LogonBatchFileCreator());
    form.show();
    TApplication::exec();
}
