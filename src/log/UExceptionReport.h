#pragma once

#include <functional>
#include <string>

// The exception report is a dialog of the window; the core only calls it.
// The window installs the handler when its run starts; without one (every
// unattended run) a report shows nothing.
using TExceptionReportHandler = std::function<void(const std::string& message)>;
void SetExceptionReportHandler(TExceptionReportHandler handler);
void ShowExceptionReport(const std::string& message);

// The text the report shows for a message: three known kinds are shortened.
std::string ExceptionReportCaption(const std::string& message);
