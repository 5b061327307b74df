#pragma once

#include <QString>

// The address of the user guide shipped next to the program
// ("guide/index.html" beside the executable), with an optional anchor.
QString UserGuideUrl(const QString& anchor = QString());
