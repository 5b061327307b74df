/*
 * Names the application and wraps every event delivery. An exception escaping a handler goes to
 * ReportSlotError instead of ending the program, and the event then counts as not handled.
 */
#include "ui/main/UApplication.h"

#include "ui/common/USlotGuard.h"

#include <exception>

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName("Tabrelay");
    setApplicationDisplayName("Tabrelay");
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        ReportSlotError(e.what());
    } catch (...) {
        ReportSlotError("Unknown error");
    }
    return false;
}
