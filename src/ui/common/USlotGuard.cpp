#include "ui/common/USlotGuard.h"

#include "log/UExceptionReport.h"
#include "log/UExceptionStat.h"
#include "log/ULog.h"

#include <exception>

void ReportSlotError(const std::string& message)
{
    TLog::Global().Error(message);
    ShowExceptionReport(message);
    // Reported now; the collector must not show it a second time.
    TExceptionStat::Clear();
}

void GuardedCall(const std::function<void()>& work)
{
    try {
        work();
    } catch (const std::exception& e) {
        ReportSlotError(e.what());
    } catch (...) {
        ReportSlotError("Unknown error");
    }
}
