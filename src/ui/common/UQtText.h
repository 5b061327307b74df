#pragma once

#include <QString>
#include <QStringList>

#include <string>

class TStringList;

// The core speaks UTF-8 std::string and writes line ends as CR LF; Qt's
// editors want QString with LF.
QString ToQString(const std::string& text);
std::string ToStdString(const QString& text);
// A multi-line core text as an editor shows it: CR LF and CR become LF.
QString ToDisplayText(const std::string& text);
// A core list for a combo box or a grid's choices.
QStringList ToQStringList(const TStringList& list);
