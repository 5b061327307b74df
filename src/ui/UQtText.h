#pragma once

#include <QString>

#include <string>

// The core speaks UTF-8 std::string and writes line ends as CR LF; Qt's
// editors want QString with LF.
QString ToQString(const std::string& text);
std::string ToStdString(const QString& text);
// A multi-line core text as an editor shows it: CR LF and CR become LF.
QString ToDisplayText(const std::string& text);
