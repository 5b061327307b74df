#pragma once

#include <QString>
#include <QUrl>

// The user guide's page at an anchor ("logon") as a file URL. The guide is
// the folder "guide" next to the executable where it is installed so, else
// the source tree's docs/guide, which a run from the build finds.
QUrl UserGuideUrl(const QString& anchor);
// Opens that page in the user's browser; says so when nothing can open it.
void OpenUserGuide(const QString& anchor);
