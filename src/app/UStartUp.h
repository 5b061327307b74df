#pragma once

#include "settings/URunSettings.h"

#include <string>
#include <vector>

// Where config.ini is looked for, the first that is a file wins: the
// user's ($XDG_CONFIG_HOME/tabrelay/), the user's older place
// ($XDG_DATA_HOME/Tabrelay/, read so that an existing file keeps working),
// the machine's (systemFolder, /etc/tabrelay/ in the program).
std::vector<std::string> ConfigIniCandidates(const std::string& systemFolder = "/etc/tabrelay");
// The first candidate that is a regular file; empty when none is (the
// built-in defaults apply).
std::string FindConfigIni(const std::vector<std::string>& candidates);
// The config.ini the program read at start; empty for the built-in defaults.
const std::string& ConfigIniInUse();
// ConfigIniInUse, or without one the user's place where one would be read.
std::string ConfigIniPath();

// The process start-up steps, in order: the debug log, config.ini, the
// per-user flags and the registered classes. Run once before the
// application object is created.
void StartUpProcess();

// The run settings config.ini gave at start; raises, naming the key, the
// value and the accepted values, when one of them was refused.
const TRunSettings& ConfiguredRunSettings();
