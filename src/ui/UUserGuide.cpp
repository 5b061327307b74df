/*
 * Builds a file URL for guide/index.html in the executable's folder, adding the anchor as the
 * fragment when one is given.
 */
#include "ui/UUserGuide.h"

#include "app/UApp.h"

#include <QFileInfo>
#include <QUrl>

QString UserGuideUrl(const QString& anchor)
{
    const QString folder = QFileInfo(QString::fromStdString(TApp::ExePath())).absolutePath();
    QUrl url = QUrl::fromLocalFile(folder + "/guide/index.html");
    if (!anchor.isEmpty())
        url.setFragment(anchor);
    return url.toString();
}
