/*
 * Converts between std::string and QString, and turns core line ends into the editor's.
 */
#include "ui/UQtText.h"

QString ToQString(const std::string& text)
{
    return QString::fromStdString(text);
}

std::string ToStdString(const QString& text)
{
    return text.toStdString();
}

QString ToDisplayText(const std::string& text)
{
    QString s = ToQString(text);
    // CR LF is replaced first, so each pair becomes one LF, not two.
    s.replace("\r\n", "\n");
    s.replace('\r', '\n');
    return s;
}
