#pragma once
// A tiny HTTP server on 127.0.0.1 for tests of what the program fetches from the game service's web site.

#include <QHash>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

namespace vexlar::test {

// Answers GET requests from a table of paths: a status, a body, and optionally fewer body bytes than the
// header announces before the connection is closed.
class TinyHttpServer : public QObject {
public:
    struct Answer {
        int status = 200;
        QByteArray body;
        qsizetype sent = -1; // bytes of the body actually sent; -1 all
    };

    TinyHttpServer() {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                serve(socket);
        });
        if (!m_server.listen(QHostAddress::LocalHost, 0))
            qFatal("cannot listen on 127.0.0.1");
    }

    QUrl base() const { return QUrl(QString("http://127.0.0.1:%1").arg(m_server.serverPort())); }
    void answer(const QString& path, Answer a) { m_answers[path] = std::move(a); }
    QStringList requested;

private:
    void serve(QTcpSocket* socket) {
        auto* request = new QByteArray;
        connect(socket, &QTcpSocket::disconnected, socket, [socket, request] {
            delete request;
            socket->deleteLater();
        });
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
            request->append(socket->readAll());
            if (!request->contains("\r\n\r\n"))
                return;
            const QList<QByteArray> words = request->left(request->indexOf("\r\n")).split(' ');
            const QString path = words.size() > 1 ? QString::fromLatin1(words[1]) : QString();
            requested << path;
            const Answer a = m_answers.value(path, Answer{404, "not here", -1});
            QByteArray reply = "HTTP/1.1 " + QByteArray::number(a.status) +
                               (a.status == 200 ? " OK" : " Error") +
                               "\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                               QByteArray::number(a.body.size()) + "\r\nConnection: close\r\n\r\n";
            reply += a.sent < 0 ? a.body : a.body.left(a.sent);
            socket->write(reply);
            socket->disconnectFromHost();
        });
    }

    QTcpServer m_server;
    QHash<QString, Answer> m_answers;
};

} // namespace vexlar::test
