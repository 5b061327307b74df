#pragma once

#include "settings/URunSettings.h"

#include <string>

// The path of the read-only tuning file config.ini.
std::string ConfigIniPath();

// The process start-up steps, in order: the debug log, config.ini, the
// per-user flags and the registered classes. Run once before the
// application object is created.
void StartUpProcess();

// The run settings config.ini gave at start; raises, naming the key, the
// value and the accepted values, when one of them was refused.
const TRunSettings& ConfiguredRunSettings();
