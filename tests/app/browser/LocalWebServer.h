/*
 * Serves fixed pages over HTTP on the loopback address for tests. add registers a body and a
 * content type under an exact request path, url builds the address on the port the system picked,
 * and requests counts the request heads received. Each connection is read until its header ends,
 * answered once with either a 200 or a 404, and then closed.
 */
#pragma once
// A tiny HTTP server on 127.0.0.1 for the browser tests: each path answers a
// fixed body with its content type; anything else is a 404.

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

class LocalWebServer : public QObject {
public:
    struct Page {
        QByteArray contentType;
        QByteArray body;
    };

    LocalWebServer()
    {
        // Port 0 lets the system pick a free port, which serverPort later gives to url. A failed
        // listen shows only through isListening.
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, this, [this]() {
            while (QTcpSocket *socket = server_.nextPendingConnection()) {
                // Each socket is parented to the server object, so any socket still open is
                // deleted with it.
                socket->setParent(this);
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket]() { answer(socket); });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    bool isListening() const { return server_.isListening(); }
    void add(const QByteArray &path, const QByteArray &contentType, const QByteArray &body)
    {
        pages_.insert(path, Page{contentType, body});
    }
    QUrl url(const QString &path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path));
    }
    int requests() const { return requests_; }

private:
    void answer(QTcpSocket *socket)
    {
        // Data can arrive in several pieces, so each socket's bytes accumulate until the blank
        // line that ends the header. A request body is never read.
        QByteArray &buffer = buffers_[socket];
        buffer += socket->readAll();
        if (!buffer.contains("\r\n\r\n"))
            return;
        ++requests_;
        const QList<QByteArray> requestLine = buffer.left(buffer.indexOf("\r\n")).split(' ');
        buffers_.remove(socket);
        // The path is the second word of the request line, so "GET /login HTTP/1.1" gives
        // "/login". It is matched exactly, with its query and percent escapes kept. A request line
        // of a single word gives "/".
        const QByteArray path = requestLine.size() > 1 ? requestLine.at(1) : QByteArray("/");
        QByteArray response;
        if (pages_.contains(path)) {
            const Page &page = pages_[path];
            // Connection: close and the disconnect allow one request per connection. no-store
            // keeps the engine from caching, so every load reaches the server and is counted.
            response = "HTTP/1.1 200 OK\r\nContent-Type: " + page.contentType +
                       "\r\nContent-Length: " + QByteArray::number(page.body.size()) +
                       "\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n" + page.body;
        } else {
            response = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        }
        socket->write(response);
        socket->disconnectFromHost();
    }

    QTcpServer server_;
    QHash<QByteArray, Page> pages_;
    QHash<QTcpSocket *, QByteArray> buffers_;
    int requests_ = 0;
};
