/*
 * Posts an encoded multipart form and waits for the reply in a nested event loop. The address is
 * checked first. A single-shot timer aborts the reply when time runs out, and a flag tells that
 * abort apart from a network error.
 */
#include "ui/main/UFormPost.h"

#include "ui/main/UMultipartFormData.h"
#include "util/UExceptions.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <memory>

QString PostForm(const QString& url, const TMultipartFormData& form, std::chrono::seconds timeout)
{
    // StrictMode rejects a malformed address instead of repairing it.
    const QUrl target(url, QUrl::StrictMode);
    // Anything else (file:, ftp:, a bare path) would send the report somewhere nobody reads it.
    if (!target.isValid() || target.host().isEmpty() || (target.scheme() != "http" && target.scheme() != "https"))
        throw ETabrelayError("Not an http or https address: \"" + url.toStdString() + "\"");

    const TMultipartFormData::TEncoded encoded = form.Encode();
    QNetworkAccessManager manager;
    QNetworkRequest request(target);
    request.setHeader(QNetworkRequest::ContentTypeHeader, encoded.ContentType);
    const std::unique_ptr<QNetworkReply> reply(manager.post(request, encoded.Body));

    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    bool timedOut = false;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, [&] {
        timedOut = true;
        reply->abort();
    });
    deadline.start(timeout);
    // A reply that finished before the connect would never signal, so the loop is skipped then.
    if (!reply->isFinished())
        loop.exec();

    // This is checked before the error, since the abort itself leaves the reply in an error state.
    if (timedOut)
        throw ETabrelayError("No answer from " + url.toStdString() + " within " + std::to_string(timeout.count()) +
                             " s");
    if (reply->error() != QNetworkReply::NoError)
        throw ETabrelayError(reply->errorString().toStdString());
    return QString::fromUtf8(reply->readAll());
}
