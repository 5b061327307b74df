/*
 * Routes every Open through one process-wide handler held in a function-local static; while it is
 * empty, the file goes to the desktop's default application as a local-file URL.
 */
#include "ui/jobs/UDesktopOpener.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

TDesktopOpener::THandler& Handler()
{
    static TDesktopOpener::THandler handler;
    return handler;
}

} // namespace

void TDesktopOpener::Open(const QString& fileName)
{
    if (Handler())
        Handler()(fileName);
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(fileName));
}

TDesktopOpener::THandler TDesktopOpener::SetHandler(THandler handler)
{
    return std::exchange(Handler(), std::move(handler));
}
