#pragma once

#include <string>

class QWidget;
class TConvertSessionObjectFactory;
class TSessionManager;

// The transfer wizard of a convert type, started empty or with a session
// file, shown modally over `parent`; for the main window's menu entries.
void RunConvertWizard(TConvertSessionObjectFactory& factory, TSessionManager& manager, const std::string& convertType,
                      const std::string& sessionFile, QWidget* parent);
