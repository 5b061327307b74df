#pragma once

#include <string>

class QWidget;
class TDBObjectFactory;

// An SQL window on the target over `owner` that selects every row of the
// table, run at once. A window of the wizard's own: the main window's
// children cannot be reached while a wizard is open.
void ShowTableResult(TDBObjectFactory& targetFactory, const std::string& schema, const std::string& table,
                     QWidget& owner);
