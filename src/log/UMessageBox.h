#pragma once

#include <functional>
#include <string>

// A message for the user. The window installs the handler that shows a
// message box; without one (every unattended run) the text goes to the
// global log at error level, so it is never lost.
using TMessageBoxHandler = std::function<void(const std::string& text)>;
void SetMessageBoxHandler(TMessageBoxHandler handler);
void ShowMessageBox(const std::string& text);
