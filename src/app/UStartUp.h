#pragma once

#include <string>

// The path of the read-only tuning file config.ini.
std::string ConfigIniPath();

// The process start-up steps, in order: the debug log, config.ini, the
// per-user flags and the registered classes. Run once before the
// application object is created.
void StartUpProcess();
