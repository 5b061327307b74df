/*
 * Keeps one process-wide report handler and hands each report to it; with no handler installed, a
 * report does nothing.
 */
#include "log/UExceptionReport.h"

namespace {

TExceptionReportHandler& Handler()
{
    // A function-local static, so the handler exists before its first caller whatever the order of
    // static initialisation.
    static TExceptionReportHandler handler;
    return handler;
}

} // namespace

void SetExceptionReportHandler(TExceptionReportHandler handler)
{
    Handler() = std::move(handler);
}

void ShowExceptionReport(const std::string& message)
{
    if (Handler())
        Handler()(message);
}

std::string ExceptionReportCaption(const std::string& message)
{
    // Tested in this order, e.g. "Access violation in UniDAC" becomes "Memory Error".
    if (message.starts_with("Assertion failure"))
        return "Assertion failure";
    if (message.starts_with("Access violation"))
        return "Memory Error";
    if (message.find("UniDAC") != std::string::npos)
        return "Database Error";
    return message;
}
