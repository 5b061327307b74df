#pragma once

#include <string>

// AppDataFolder(name) + "exception.log": the error lines of every window run.
std::string ExceptionLogPath(const std::string& name);
