/*
 * Serves HTTP on loopback for tests. The constructor listens on a free port and, for each
 * connection, creates an empty buffer in FPending and routes readyRead to Read. Read gathers bytes
 * until the headers and any Content-Length body are in, records a TRequest and, unless Silent,
 * writes the configured reply and disconnects. A socket leaves FPending and is deleted when it
 * disconnects.
 */
#include "support/HttpTestServer.h"

#include "support/FormParts.h"

#include <gtest/gtest.h>

#include <QTcpSocket>

#include <stdexcept>

THttpTestServer::THttpTestServer()
{
    // Port 0 lets the system choose; Url reads the real port back.
    if (!FServer.listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("the test HTTP server cannot listen: " + FServer.errorString().toStdString());
    QObject::connect(&FServer, &QTcpServer::newConnection, &FServer, [this] {
        while (QTcpSocket* socket = FServer.nextPendingConnection()) {
            // operator[] creates the empty buffer.
            FPending[socket];
            // The socket is the context object, so these connections end when it is deleted.
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { Read(socket); });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
                FPending.erase(socket);
                socket->deleteLater();
            });
        }
    });
}

QString THttpTestServer::Url(const QString& path) const
{
    return QString("http://127.0.0.1:%1%2").arg(FServer.serverPort()).arg(path);
}

void THttpTestServer::Read(QTcpSocket* socket)
{
    QByteArray& buffer = FPending[socket];
    buffer += socket->readAll();
    const qsizetype lineEnd = buffer.indexOf("\r\n");
    if (lineEnd < 0 || !buffer.contains("\r\n\r\n"))
        return;
    TRequest request;
    // The request line must have exactly three words, e.g. "POST /upload HTTP/1.1".
    const QList<QByteArray> requestLine = buffer.left(lineEnd).split(' ');
    if (requestLine.size() != 3) {
        ADD_FAILURE() << "bad request line: " << buffer.left(lineEnd).toStdString();
        socket->abort();
        return;
    }
    request.Method = requestLine[0];
    request.Path = requestLine[1];
    request.Headers = ParseHeaderBlock(buffer.mid(lineEnd + 2), request.Body);
    const auto length = request.Headers.find("content-length");
    // The buffer is kept, and the next readyRead parses it again from the start. Without
    // content-length, the body is taken as it stands.
    if (length != request.Headers.end() && request.Body.size() < length->second.toLongLong())
        return; // the rest of the body is still on its way
    buffer.clear();
    Requests.push_back(request);
    if (Silent)
        return;
    socket->write("HTTP/1.1 " + QByteArray::number(Status) + " " + Reason +
                  "\r\nContent-Type: text/plain; charset=UTF-8\r\nContent-Length: " + QByteArray::number(Body.size()) +
                  "\r\nConnection: close\r\n\r\n" + Body);
    socket->disconnectFromHost();
}
