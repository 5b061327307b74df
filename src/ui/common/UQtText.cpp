/*
 * Bridges the core's std::string texts and lists to Qt's QString types, with line ends turned into
 * LF for display.
 */
#include "ui/common/UQtText.h"

#include "util/UStringList.h"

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
    // CR LF is replaced first, so each pair yields one LF rather than two.
    s.replace("\r\n", "\n");
    s.replace('\r', '\n');
    return s;
}

QStringList ToQStringList(const TStringList& list)
{
    QStringList result;
    for (const auto& item : list.Items())
        result.append(ToQString(item));
    return result;
}
