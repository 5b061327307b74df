#include "ui/UWindowRun.h"

#include "ui/UApplication.h"
#include "ui/UDialogHooks.h"
#include "ui/UMainForm.h"

void RunMainWindow()
{
    static int argc = 1;
    static char name[] = "tabrelay";
    static char* argv[] = {name, nullptr};
    TApplication app(argc, argv);
    TDialogHooks hooks;
    TMainForm form;
    form.show();
    TApplication::exec();
}
