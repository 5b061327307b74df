/*
 * Locates the local user guide, preferring the installed copy and falling back to the source tree,
 * and opens it at an anchor.
 */
#include "ui/common/UUserGuide.h"

#include "log/UMessageBox.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>

QUrl UserGuideUrl(const QString& anchor)
{
    QString folder = QCoreApplication::applicationDirPath() + "/guide";
    // Only the installed index.html is checked; the fallback folder is used without any check.
    if (!QFileInfo::exists(folder + "/index.html"))
        folder = QStringLiteral(TABRELAY_SOURCE_DIR "/docs/guide");
    QUrl url = QUrl::fromLocalFile(folder + "/index.html");
    url.setFragment(anchor);
    return url;
}

void OpenUserGuide(const QString& anchor)
{
    const QUrl url = UserGuideUrl(anchor);
    if (!QDesktopServices::openUrl(url))
        ShowMessageBox("Cannot open the user guide " + url.toLocalFile().toStdString() + ".");
}
