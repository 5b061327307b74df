#pragma once

#include <string>

// The libraries of the core and their versions, one "name version" per line,
// for the about box and error reports.
std::string CoreLibraryVersions();
