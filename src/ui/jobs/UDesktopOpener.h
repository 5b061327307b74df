#pragma once

#include <QString>

#include <functional>

// Opens a file with the desktop's default handler (a script in the user's
// text editor, say). Tests put a recorder in its place, so nothing is launched.
class TDesktopOpener {
public:
    using THandler = std::function<void(const QString& fileName)>;

    static void Open(const QString& fileName);
    // An empty handler brings back the desktop's own; returns the one before.
    static THandler SetHandler(THandler handler);
};
