#pragma once

#include <QByteArray>
#include <QString>
#include <QTcpServer>

#include <map>
#include <vector>

class QTcpSocket;

// A small HTTP server on loopback for the window's network code: it reads
// each request whole (headers and a Content-Length body), records it and
// answers with the configured status and body, or never when Silent is set.
// It runs on the caller's thread, so it serves while the caller waits in an
// event loop.
class THttpTestServer {
public:
    struct TRequest {
        QByteArray Method;
        QByteArray Path;
        std::map<QByteArray, QByteArray> Headers; // names lower-cased
        QByteArray Body;
    };

    THttpTestServer();
    THttpTestServer(const THttpTestServer&) = delete;
    THttpTestServer& operator=(const THttpTestServer&) = delete;

    // http://127.0.0.1:<port> + path
    QString Url(const QString& path) const;

    int Status = 200;
    QByteArray Reason = "OK";
    QByteArray Body;
    bool Silent = false;

    std::vector<TRequest> Requests;

private:
    void Read(QTcpSocket* socket);

    std::map<QTcpSocket*, QByteArray> FPending;
    // Last, so that the sockets it owns go before the buffers they use.
    QTcpServer FServer;
};
