#pragma once

#include "log/ULogger.h"

#include <string_view>

// The registry of named loggers; names are compared without regard to case.
// Loggers live until the process ends.
class TLog {
public:
    static TLogger& GetLogger(std::string_view name);
    // The logger "Global", used everywhere.
    static TLogger& Global();
};
