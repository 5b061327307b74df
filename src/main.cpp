/*
 * Starts the program: records the command line, installs the window run when built with the UI,
 * runs the application and returns its status.
 */
#include "app/UStartUp.h"
#include "app/UTabrelay.h"
#include "util/UExceptions.h"
#ifdef TABRELAY_WITH_UI
#include "ui/main/UWindowRun.h"
#endif

#include <iostream>

int main(int argc, char** argv)
{
    try {
        TApp::SetCommandLine(argv[0], std::vector<std::string>(argv + 1, argv + argc));
#ifdef TABRELAY_WITH_UI
        TDBToDB::SetWindowRun(RunMainWindow);
#endif
        StartUpProcess();
        int status = TTabrelay::Instance().Run();
        TTabrelay::FreeInstance();
        return status;
    } catch (const EAbort&) {
        return ExitError;
    } catch (const std::exception& e) {
        std::cerr << AppNameFromPath(argv[0]) << ": " << e.what() << std::endl;
        return ExitError;
    }
}
